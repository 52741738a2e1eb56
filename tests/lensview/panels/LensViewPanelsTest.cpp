/*
 * Runs the out-of-range page, the venue introduction and the filter location map as real panels,
 * built from small prefabs that the fixture writes, over fakes for the lens check, the
 * configuration and tracking. The fixture's constructor writes the prefabs, binds the services and
 * then starts the app, so a test only changes fake state, shows panels, raises button clicks and
 * lets time pass. What the map shows depends on the configured lenses, on the ids that the lens
 * check has switched off, and on the parameter put into the UI state service before the panel is
 * shown. Panels load and animate over frames, so results are read after running time.
 */
#include "ar/filters/LensViewFilterProvider.h"
#include "ar/session/IArTrackingService.h"
#include "ar/state/SystemStateManager.h"
#include "content/config/IConfigLoader.h"
#include "gameplay/porta/IPorta.h"
#include "lensview/map/FilterLocationMapUIPanelV2.h"
#include "lensview/map/MapIconCellController.h"
#include "lensview/panels/LensViewPanelComponents.h"
#include "lensview/panels/OutOfRangeUIPanelV2.h"
#include "lensview/panels/SelvikIntroductionUIPanel.h"
#include "lensview/signals/UIStateService.h"
#include "platform/render/pictures/Bitmap.h"
#include "platform/render/pictures/PictureFiles.h"
#include "platform/widgets/graphics/Image.h"
#include "platform/widgets/layout/RectTransform.h"
#include "platform/widgets/text/Text.h"
#include "ui/UiTest.h"

namespace miravo {
namespace {

// The prefix and the mapped name make up the path of a page's prefab: OUT_OF_RANGE_PAGE becomes
// "Ui/OutOfRange", which the fixture writes as "Ui/OutOfRange.prefab". The mapped name is also the
// panel's id and its name under "Panels", which is what the tests compare.
constexpr std::string_view kPanelsStorybook = R"({
  "ResourcesDbModel": {"ResourceDownloadCanvasPath": "Init/AppInit"},
  "UiModel": {"Prefix": "Ui/", "PrefabMapping": {
    "LANDING_PAGE": "Landing", "LENS_VIEW_PAGE": "LensView", "OUT_OF_RANGE_PAGE": "OutOfRange",
    "LENS_VIEW_MEDIA_PREVIEW_PAGE": "Preview", "FILTER_LOCATION_MAP_PAGE": "Map",
    "INTRODUCTION_PAGE": "VenueIntro"}},
  "PreDownloadUiModel": {"Prefix": "Pre/", "PrefabMapping": {}}
})";

/// Four posters: B hangs highest, A and D on one line below it, and C only while it is on.
constexpr std::string_view kLenses = R"({"ArFilters": [
  {"Id": "A", "MapDetail": {"IconPath": "Icons/A.png", "MapPosition": [40, 100],
                            "MapDescriptionTextKey": "MAP_A"}},
  {"Id": "B", "MapDetail": {"MapPosition": [-60, 300], "MapDescriptionTextKey": "MAP_B"}},
  {"Id": "C", "MapDetail": {"MapPosition": [0, 500]}},
  {"Id": "D", "MapDetail": {"MapPosition": [90, 100]}}]})";

/// Lenses hold unless their id is switched off.
struct IdPorta : Service<IPorta> {
  // The cast is to a reference, so a config of another type throws std::bad_cast instead of
  // passing as a valid lens. With the default list A, B and D hold and C does not.
  Task<bool> IsValid(Ref<Container>, Ref<IPortaConfig> config) override {
    const auto id = dynamic_cast<ImageTargetArFilterJsonModel&>(*config).Id.value_or("");
    return TaskOf(std::ranges::find(off, id) == off.end());
  }
  // This overload never looks at the switched-off ids, so a lens is only refused through the
  // overload that takes a container.
  Task<bool> IsValid(Ref<IPortaConfig>) override { return TaskOf(true); }
  std::vector<std::string> off = {"C"};
};

struct LensConfig : Service<IConfigLoader> {
  // Every request is answered with the same lens list, parsed as whatever type is asked for. A
  // panel that loads another model therefore gets one, but its contents mean nothing to a test.
  Task<Ref<Object>> GetModelAsync(const ConfigModelType* type, bool) override {
    ++loads;
    return TaskOf(type->parse(std::string(kLenses), "imageTrackingFilterSetting"));
  }
  int loads = 0;
};

// The count of pauses tells the two ways out of the out-of-range page apart: none when the landing
// page is still below, one when it has to be opened.
struct FakeTracking : Service<IArTrackingService> {
  void Pause() override { ++pauses; }
  int pauses = 0;
};

class LensViewPanelsTest : public UiTest {
 protected:
  LensViewPanelsTest() : UiTest(kPanelsStorybook) {
    RegisterLensViewPanelComponents();
    // These pages only need a place in the stack, so they are written without content of their
    // own.
    for (const auto* name : {"Landing", "LensView", "Preview"}) WritePanel(name);
    // It fades out over a fifth of a second as it closes, as the park's does.
    WriteFile("Ui/OutOfRange.prefab", R"({"RectTransform": {}, "OutOfRangeUIPanelV2": {},
      "UiPanelAnimationController": {"_animator": ".", "_closePanelTriggerName": "Close"},
      "Animator": {"controller": {
        "states": {"Idle": {}, "Close": {"Transform.scale": [[0, 1], [0.2, 0.5]]}},
        "triggers": ["Close"]}},
      "children": [{"name": "Container", "RectTransform": {}, "children": [
        {"name": "Bottom", "RectTransform": {}, "children": [
          {"name": "ButtonObj", "RectTransform": {}, "children": [
            {"name": "Button", "Button": {}}]}]}]}]})");
    WriteFile("Ui/VenueIntro.prefab", R"({"RectTransform": {}, "SelvikIntroductionUIPanel": {},
      "children": [{"name": "Close", "Button": {}, "SceneObjectTag": {"Tags": ["CloseButton"]}}]})");
    // The nesting has to match the path constants of FilterLocationMapUIPanelV2, by which the
    // tests find the close button, the description and the reference cell; renaming one level
    // breaks those lookups. The text "as authored" lets a test see that the panel left it alone.
    // The scales 1.5 and 0.75 come back in the expected looks, and the delays are short enough to
    // be over long before a three second run ends.
    WriteFile("Ui/Map.prefab", R"({"RectTransform": {},
      "FilterLocationMapUIPanelV2": {"_mapIntroTextKey": "MAP_INTRO"},
      "children": [{"name": "Container", "RectTransform": {}, "children": [
        {"name": "SafeArea", "RectTransform": {}, "children": [
          {"name": "Content", "RectTransform": {}, "children": [
            {"name": "ButtonGroup", "RectTransform": {}, "children": [
              {"name": "CloseBtn", "Button": {}}]},
            {"name": "TitleGroup", "RectTransform": {}, "children": [
              {"name": "DescriptionText", "Text": {"text": "as authored"}}]},
            {"name": "MapGroup", "RectTransform": {}, "children": [
              {"name": "Map", "RectTransform": {}, "children": [
                {"name": "Mask", "RectTransform": {}, "children": [
                  {"name": "IntroductionMapInner", "RectTransform": {}, "children": [
                    {"name": "mapImage", "RectTransform": {}, "children": [
                      {"name": "mapIcons", "RectTransform": {}, "children": [
                        {"name": "iconCellRef", "RectTransform": {"size": [40, 40]},
                         "MapIconCellController": {"_popupDelay": 0.1, "_popupDuration": 0.2,
                           "_highlightScale": 1.5, "_nonHighlightScale": 0.75,
                           "_highlightDuration": 0.2},
                         "children": [
                           {"name": "lensIcon", "Image": {}},
                           {"name": "highlightRingGroup", "RectTransform": {}},
                           {"name": "completeGroup", "RectTransform": {}, "children": [
                             {"name": "Checkbox", "RectTransform": {}}]}]}]}]}]}]}]}]}]}]}]}]})");
    // A is the only lens with an icon path, so this is the only icon file there is to load.
    WriteFile("Icons/A.png", TinyPng());

    // All bindings and texts are in place before Start() at the end, and the fakes have to be
    // bound by then to be found.
    Container& c = *_container;
    c.BindInstance(_porta).As<IPorta>();
    c.BindInstance(_config).As<IConfigLoader>();
    c.BindInstance(_tracking).As<IArTrackingService>();
    c.BindInstance(_state).As<ISystemStateManager>();
    c.BindInstance(_uiState);
    c.BindInstance(_container);
    c.Bind<LensViewFilterProvider>();
    // B's key has no text here, so a test that highlights B has no description to compare.
    _texts->texts = {{"MAP_INTRO", "Find the posters"}, {"MAP_A", "By the lake"}};
    Start();
  }

  static std::string TinyPng();

  void Show(UiPanelType type) { Await(Ui()->ShowPanel(type)); }
  template <class T>
  Ref<T> Top() {
    return Ui()->CurrentPanel().As<T>();
  }
  /// Taps the out-of-range button, again while the page fades out when `taps` is 2.
  void TapBack(int taps = 1) {
    // Looked up once, before the first tap, because that tap starts the closing and the page may
    // no longer be the current panel when the second one comes.
    const auto button = Top<OutOfRangeUIPanelV2>()
                            ->Owner()
                            .Find(OutOfRangeUIPanelV2::BackButtonPath)
                            ->GetComponent<Button>();
    for (int tap = 0; tap < taps; ++tap) {
      button->OnClick.Raise();
      // A second tap comes 0.05 seconds after the first, well inside the 0.2 second fade, so it
      // reaches a page that is closing but not yet gone.
      RunFor(Seconds(0.05));
    }
    // Long enough for the fade and for whatever page opens after it.
    RunFor(Seconds(1));
  }

  // These are initialised before the constructor's body runs, which is why the body can bind them.
  // Tests keep using the same objects to steer the fakes after the start.
  Ref<IdPorta> _porta = Make<IdPorta>();
  Ref<LensConfig> _config = Make<LensConfig>();
  Ref<FakeTracking> _tracking = Make<FakeTracking>();
  Ref<SystemStateManager> _state = Make<SystemStateManager>();
  Ref<UIStateService> _uiState = Make<UIStateService>();
};

std::string LensViewPanelsTest::TinyPng() {
  Bitmap pixel(1, 1);
  return EncodePng(pixel);
}

// One tap has to close all three pages above the landing page, not just the top one, and must
// leave tracking running.
TEST_F(LensViewPanelsTest, OutOfRangeGoesBackToTheLandingPageBelowIt) {
  for (const auto type :
       {UiPanelType::LANDING_PAGE, UiPanelType::LENS_VIEW_PAGE,
        UiPanelType::LENS_VIEW_MEDIA_PREVIEW_PAGE, UiPanelType::OUT_OF_RANGE_PAGE}) {
    Show(type);
  }
  TapBack();
  EXPECT_THAT(Below("Panels"), ElementsAre("Landing"));
  EXPECT_EQ(Ui()->CurrentPanel()->Id(), "Landing");
  EXPECT_EQ(_tracking->pauses, 0);
}

TEST_F(LensViewPanelsTest, OutOfRangeOverALensViewAloneStopsTrackingAndOpensTheLandingPage) {
  // The start into the lens view has closed the landing page.
  Show(UiPanelType::LENS_VIEW_PAGE);
  Show(UiPanelType::OUT_OF_RANGE_PAGE);
  // The state starts out different from the one expected at the end, so LandingPage can only come
  // from the tap.
  _state->ReportSystemStateChange(SystemState::Active);
  // The second tap during the fade must add neither another pause nor another landing page.
  TapBack(2);
  EXPECT_THAT(Below("Panels"), ElementsAre("Landing"));
  EXPECT_TRUE(Ui()->IsStacked(UiPanelType::LANDING_PAGE));
  EXPECT_EQ(_tracking->pauses, 1);
  EXPECT_EQ(_state->CurrentState(), SystemState::LandingPage);
}

TEST_F(LensViewPanelsTest, VenueIntroductionLoadsItsSettingsAndClosesToTheLensView) {
  Show(UiPanelType::LENS_VIEW_PAGE);
  Show(UiPanelType::INTRODUCTION_PAGE);
  const auto intro = Top<SelvikIntroductionUIPanel>();
  // Gives the settings time to load. Only the presence of the model is checked, since the fake
  // loader answers with the lens list.
  RunFrames(2);
  EXPECT_TRUE(intro->IntroductionPageModel());
  intro->Owner().Find("Close")->GetComponent<Button>()->OnClick.Raise();
  RunFor(Seconds(1));
  EXPECT_THAT(Below("Panels"), ElementsAre("LensView"));
  EXPECT_THAT(TakeLog(LogLevel::Info), Contains("SETUP INTRODUCTION UI"));
}

struct IconLook {
  std::string id;
  Vec2 position;
  float scale;
  bool ring;
  bool plain;
  bool checkbox;
};

// Keeps the panel's own order, which the tests check. Each flag is the object's own, so the
// checkbox is reported by itself even when the group around it is hidden. The id is read without a
// check, which holds because all four configured lenses have one.
std::vector<IconLook> Looks(const FilterLocationMapUIPanelV2& map) {
  std::vector<IconLook> looks;
  for (const auto& icon : map.Icons()) {
    SceneObject& object = icon->Owner();
    looks.push_back({*icon->Model()->Id, object.GetComponent<RectTransform>()->AnchoredPosition(),
                     object.GetTransform().LocalScale().x,
                     object.Find("highlightRingGroup")->IsActiveSelf(),
                     object.Find("completeGroup")->IsActiveSelf(),
                     object.Find("completeGroup/Checkbox")->IsActiveSelf()});
  }
  return looks;
}

TEST_F(LensViewPanelsTest, MapHighlightsTheSelectedLensAmongTheValidOnesFromTheTopDown) {
  _uiState->FilterLocationParam = {"A", false};
  Show(UiPanelType::FILTER_LOCATION_MAP_PAGE);
  const auto map = Top<FilterLocationMapUIPanelV2>();
  // Outlasts the opening, the pop-in and the highlight, so the scales below are final ones.
  RunFor(Seconds(3));

  const auto text =
      map->Owner().Find(FilterLocationMapUIPanelV2::DescriptionTextPath)->GetComponent<Text>();
  EXPECT_EQ(text->GetText(), "By the lake");
  EXPECT_EQ(text->GetFontStyle(), FontStyle::Bold);
  // B is highest; A and D share a line and keep their configured order; C does not hold.
  const auto looks = Looks(*map);
  // An assertion rather than an expectation, because the loop below indexes three entries.
  ASSERT_EQ(looks.size(), 3U);
  // Positions come straight from the configuration. The selected lens gets the highlight scale and
  // the ring, the others the smaller scale, and with a highlight set not even they show the plain
  // look.
  const IconLook expected[] = {{"B", {-60, 300}, 0.75F, false, false, false},
                               {"A", {40, 100}, 1.5F, true, false, false},
                               {"D", {90, 100}, 0.75F, false, false, false}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i].id);
    EXPECT_EQ(looks[i].id, expected[i].id);
    EXPECT_EQ(looks[i].position, expected[i].position);
    EXPECT_NEAR(looks[i].scale, expected[i].scale, 1e-4);
    EXPECT_EQ(looks[i].ring, expected[i].ring);
    EXPECT_EQ(looks[i].plain, expected[i].plain);
    EXPECT_EQ(looks[i].checkbox, expected[i].checkbox);
  }
  EXPECT_TRUE(map->Icons()[1]->Owner().Find("lensIcon")->GetComponent<Image>()->GetSprite());
  // The authored cell serves as the pattern and stays hidden; the three icons are objects besides
  // it.
  EXPECT_FALSE(map->Owner().Find(FilterLocationMapUIPanelV2::IconCellRefPath)->IsActiveSelf());
}

TEST_F(LensViewPanelsTest, MapWithoutHighlightShowsTheIntroductionAndPlainIcons) {
  _uiState->FilterLocationParam = {};
  // With nothing switched off C holds as well, and at height 500 it comes first, ahead of B at
  // 300.
  _porta->off.clear();
  Show(UiPanelType::FILTER_LOCATION_MAP_PAGE);
  const auto map = Top<FilterLocationMapUIPanelV2>();
  RunFor(Seconds(3));

  const auto text =
      map->Owner().Find(FilterLocationMapUIPanelV2::DescriptionTextPath)->GetComponent<Text>();
  EXPECT_EQ(text->GetText(), "Find the posters");
  EXPECT_EQ(text->GetFontStyle(), FontStyle::Normal);
  const auto looks = Looks(*map);
  ASSERT_EQ(looks.size(), 4U);
  EXPECT_EQ(looks[0].id, "C");
  for (const IconLook& look : looks) {
    SCOPED_TRACE(look.id);
    // Without a highlight neither 1.5 nor 0.75 applies, and every icon rests at its full size.
    EXPECT_NEAR(look.scale, 1, 1e-4);
    EXPECT_FALSE(look.ring);
    EXPECT_TRUE(look.plain);
    EXPECT_FALSE(look.checkbox);
  }
}

// Closed before its icons come (they wait for the opening), or while they pop in.
TEST_F(LensViewPanelsTest, MapClosedBeforeOrWhileIconsPopInDestroysThemAndItself) {
  for (const double closedAfter : {0.1, 0.35}) {
    SCOPED_TRACE(closedAfter);
    _uiState->FilterLocationParam = {"B", false};
    Show(UiPanelType::FILTER_LOCATION_MAP_PAGE);
    const auto map = Top<FilterLocationMapUIPanelV2>();
    RunFor(Seconds(closedAfter));
    // The 0.3 only separates the two passes: after 0.1 seconds there must be no icons yet, after
    // 0.35 there must be some.
    EXPECT_EQ(map->Icons().empty(), closedAfter < 0.3);
    map->Owner()
        .Find(FilterLocationMapUIPanelV2::CloseButtonPath)
        ->GetComponent<Button>()
        ->OnClick.Raise();
    // Leaves time for any delayed pop-in to come due after the close, so one that still touched a
    // destroyed icon could show up among the errors.
    RunFor(Seconds(2));
    EXPECT_TRUE(Below("Panels").empty());
    EXPECT_FALSE(Ui()->IsStacked(UiPanelType::FILTER_LOCATION_MAP_PAGE));
    EXPECT_THAT(TakeErrors(), IsEmpty());
  }
}

TEST_F(LensViewPanelsTest, MapWithAHighlightThatNoValidLensHasKeepsTheAuthoredText) {
  // C is configured but switched off by default, so the highlight matches no icon. The text
  // becomes neither the introduction nor a lens description, and the three valid lenses still
  // appear.
  _uiState->FilterLocationParam = {"C", false};
  Show(UiPanelType::FILTER_LOCATION_MAP_PAGE);
  const auto map = Top<FilterLocationMapUIPanelV2>();
  RunFor(Seconds(3));
  EXPECT_EQ(map->Owner()
                .Find(FilterLocationMapUIPanelV2::DescriptionTextPath)
                ->GetComponent<Text>()
                ->GetText(),
            "as authored");
  EXPECT_EQ(map->Icons().size(), 3U);
}

}  // namespace
}  // namespace miravo
