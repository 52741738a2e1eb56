/*
 * Opens the introduction panel from a prefab that each test writes itself, and checks what the
 * panel builds from its configuration and how it answers scrolling, page changes and slider input.
 * Each test fills one shared JSON template with the panel type, page names and page contents, sets
 * the configuration text, and then opens the panel through the UI manager. The files and the text
 * have to be in place before the opening, since the scene reads them from there on. Afterwards the
 * tests look up objects by the path constants of the panel classes and raise widget events
 * directly in place of real input.
 */
#include "platform/motion/MotionComponents.h"
#include "platform/motion/animator/Animator.h"
#include "platform/motion/tweens/TweenAnimation.h"
#include "platform/widgets/canvas/CanvasGroup.h"
#include "platform/widgets/controls/Carousel.h"
#include "platform/widgets/controls/ScrollView.h"
#include "ui/controls/ClickableSlider.h"
#include "ui/controls/ControlsComponents.h"
#include "ui/download/ScreenScene.h"
#include "ui/intro/InstructionCellCreator.h"
#include "ui/intro/IntroductionUIPanelV2.h"
#include "ui/intro/IntroductionUIPanelV3.h"

namespace miravo {
namespace {

// Parses the current text at each request, whatever model type is asked for, so a test sets the
// text before it opens the panel.
struct FakeConfigLoader : Service<IConfigLoader> {
  Task<Ref<Object>> GetModelAsync(const ConfigModelType* type, bool) override {
    return TaskOf(type->parse(text, "introduction"));
  }
  std::string text;
};

/// The template with each "@N" replaced by the Nth part.
std::string Fill(std::string text, const std::vector<std::string_view>& parts) {
  // Parts go in by ascending index, and text already inserted is searched for the later marks too.
  // With the parts "A" and "B", "@0-@1-@0" becomes "A-B-A". The mark "@1" is also the start of
  // "@10", so the scheme holds for ten parts at most, @0 to @9.
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string mark = "@" + std::to_string(i);
    // The search starts over from the beginning after each replacement, so a part must not contain
    // its own mark, or the loop would never end.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
      text.replace(at, mark.size(), parts[i]);
    }
  }
  return text;
}

/// The carousel with its two pages, each with the lists that the variants fill, the first page
/// with what stands beside its terms (@5) and the panel with further settings (@6).
constexpr std::string_view kIntro = R"({"RectTransform": {}, "@0": {"_backgroundXDelta": 100@6},
  "children": [{"name": "Container", "RectTransform": {}, "children": [
    {"name": "Background", "RectTransform": {"size": [400, 800]}, "Image": {}},
    {"name": "SafeArea", "RectTransform": {}, "children": [
      {"name": "Content", "RectTransform": {}, "children": [
        {"name": "ButtonBtnPanel", "RectTransform": {}, "children": [
          {"name": "CloseButton", "Button": {}}]},
        {"name": "ScrollContent", "RectTransform": {}, "children": [
          {"name": "VStack", "RectTransform": {}, "children": [
            {"name": "Scroll-Snap", "RectTransform": {},
             "ScrollView": {"content": "Viewport/Content", "horizontal": true, "vertical": false},
             "Carousel": {}, "children": [
              {"name": "Viewport", "RectTransform": {}, "children": [
                {"name": "Content", "RectTransform": {}, "children": [
                  {"name": "@1", "RectTransform": {}, "children": [
                    {"name": "InnerFrame", "RectTransform": {}, "children": [@5
                      {"name": "TandC_Text", "HyperlinkText": {}},
                      {"name": "ScrollView", "RectTransform": {}, "children": [
                        {"name": "Viewport", "RectTransform": {}, "children": [
                          {"name": "Content", "RectTransform": {}, "children": [@2]}]}]}]}]},
                  {"name": "@3", "RectTransform": {}, "children": [
                    {"name": "InnerFrame", "RectTransform": {}, "children": [
                      {"name": "ScrollView", "RectTransform": {}, "children": [
                        {"name": "Viewport", "RectTransform": {}, "children": [
                          {"name": "Content", "RectTransform": {}, "children": [@4]}]}]}]}]}
                ]}]}]}]}]}]}]}]}]})";

// Each list starts with one Text child. The tests expect a list without keys to give no texts at
// all, so this child must not count among the active lines once the panel is open.
constexpr std::string_view kTipLists = R"(
  {"name": "RecommendList", "VerticalLayoutGroup": {}, "children": [{"name": "Text", "Text": {}}]},
  {"name": "AvoidList", "VerticalLayoutGroup": {}, "children": [{"name": "Text", "Text": {}}]})";

// The page of the image variant: the animated demonstration, its slider and one reminder cell. The
// slider starts 8 high, the same as the minimum height that the scrubbing test configures.
constexpr std::string_view kReminders = R"(
  {"name": "HowToPlayVideo", "RectTransform": {}, "children": [
    {"name": "Intro-anim", "RectTransform": {}, "Animator": {"controller": "UI/Demo.controller"}}]},
  {"name": "VideoControlBar", "RectTransform": {}, "children": [
    {"name": "Slider", "RectTransform": {"size": [200, 8]}, "ClickableSlider": {}}]},
  {"name": "ReminderList", "VerticalLayoutGroup": {}, "children": [
    {"name": "ReminderCell", "RectTransform": {}, "CanvasGroup": {}, "children": [
      {"name": "Icon", "Image": {}},
      {"name": "Text Panel", "RectTransform": {}, "children": [{"name": "Content", "Text": {}}]}]}]})";

// Ends with a comma because it is inserted right before the sibling "TandC_Text"; an empty part
// leaves that array valid as well. The pin's clip moves x from 0 to 40 in two seconds and has no
// loop setting, so the pin can be seen to stop.
constexpr std::string_view kMapIcons = R"(
  {"name": "Map", "RectTransform": {}, "children": [
    {"name": "Mask", "RectTransform": {}, "children": [
      {"name": "IntroductionMapInner", "RectTransform": {}, "children": [
        {"name": "mapImage", "RectTransform": {}, "children": [
          {"name": "mapIcons", "RectTransform": {}, "children": [
            {"name": "Pin", "RectTransform": {},
             "TweenAnimation": {"clip": {"RectTransform.position.x": [[0, 0], [2, 40]]}}}]}]}]}]}]},)";

class IntroductionTest : public ScreenSceneTest<> {
 protected:
  // The prefab texts name components such as Carousel and TweenAnimation, so these are registered
  // before any test loads a prefab.
  IntroductionTest() {
    RegisterControlsComponents();
    RegisterMotionComponents();
  }

  // Shows the panel and returns it as the type that the test expects. The result is null when the
  // current panel is of another type, which is why the callers assert it before use.
  // UI/Intro.prefab must have been written by then.
  template <class Panel>
  Ref<Panel> Open() {
    StartScene({.configLoader = _config,
                .bind = [](Container& container) { container.Bind<InstructionCellCreator>(); }});
    Await(Get<IUIManager>()->ShowPanel(UiPanelType::INTRODUCTION_PAGE));
    // The tests read the made cells, texts and alpha values right after this, so the panel gets a
    // few frames to finish what it does after being shown.
    RunFrames(3);
    return Get<IUIManager>()->CurrentPanel().As<Panel>();
  }

  /// The texts of the active lines below a path of the carousel's content.
  std::vector<std::string> TextsBelow(const UIPanel& panel, std::string_view path) const {
    std::vector<std::string> texts;
    // The path is appended as it is, without a separator, so it has to begin exactly where
    // PagesPath ends. It must also name an existing object, since the result is used at once.
    const auto list =
        panel.Owner().Find(std::string(IntroductionUIPanel::PagesPath) + std::string(path));
    for (const auto& text : list->GetComponentsInChildren<Text>()) texts.push_back(text->GetText());
    return texts;
  }

  // Finds a component by the same path rule as TextsBelow, on the named object itself and not on
  // its children.
  template <class T>
  static Ref<T> Below(const UIPanel& panel, std::string_view path) {
    const std::string below = std::string(IntroductionUIPanel::PagesPath) + std::string(path);
    return panel.Owner().Find(below)->GetComponent<T>();
  }

  Ref<FakeConfigLoader> _config = Make<FakeConfigLoader>();
};

TEST_F(IntroductionTest, TheAreaIntroductionMakesItsTipsAtEachOpeningAndWidensItsBackground) {
  WriteFile("UI/Intro.prefab",
            Fill(std::string(kIntro), {"IntroductionUIPanelV3", "LocationTipsPage", kTipLists,
                                       "ScanningTipsPage", kTipLists, "", ""}));
  // One list is given empty and another is left out altogether; both have to end up without tips.
  _config->text = R"({"LocationTips": {"RecommendKeys": ["R1", "R2"], "AvoidKeys": []},
                      "ScanningTips": {"AvoidKeys": ["S1"]}})";
  auto intro = Open<IntroductionUIPanelV3>();
  ASSERT_TRUE(intro);
  const std::string location = "LocationTipsPage/InnerFrame/ScrollView/Viewport/Content/";
  const std::string scanning = "ScanningTipsPage/InnerFrame/ScrollView/Viewport/Content/";
  EXPECT_THAT(TextsBelow(*intro, location + "RecommendList"), ElementsAre("R1", "R2"));
  EXPECT_THAT(TextsBelow(*intro, location + "AvoidList"), IsEmpty());
  EXPECT_THAT(TextsBelow(*intro, scanning + "RecommendList"), IsEmpty());
  EXPECT_THAT(TextsBelow(*intro, scanning + "AvoidList"), ElementsAre("S1"));
  EXPECT_THAT(TakeLog(LogLevel::Info), Contains("SETUP INTRODUCTION UI"));

  const auto scroll =
      intro->Owner().Find(IntroductionUIPanel::ScrollSnapPath)->GetComponent<ScrollView>();
  const auto background =
      intro->Owner().Find(IntroductionUIPanel::BackgroundPath)->GetComponent<RectTransform>();
  // Taken once before the loop, so each expectation is measured from the same starting width.
  const float width = background->SizeDelta().x;
  // The widening is the configured 100 times x, with x held between 0 and 1: 0.5 gives 50, 2 gives
  // 100 and -1 gives 0. It must not add up over events: after the first step, x = 2 has to give
  // 100 and not 150.
  for (const auto& [x, widened] : {std::pair(0.5F, 50.0F), {2.0F, 100.0F}, {-1.0F, 0.0F}}) {
    scroll->OnValueChanged.Raise(Vec2(x, 0));
    EXPECT_EQ(background->SizeDelta().x, width + widened) << x;
  }

  // Closing destroys the tips; opening again makes them anew, once.
  Await(Get<IUIManager>()->CloseTopPanel());
  Await(Get<IUIManager>()->ShowPanel(UiPanelType::INTRODUCTION_PAGE));
  RunFrames(3);
  intro = Get<IUIManager>()->CurrentPanel().As<IntroductionUIPanelV3>();
  EXPECT_THAT(TextsBelow(*intro, location + "RecommendList"), ElementsAre("R1", "R2"));
  // R1, R2 and S1 make three. Tips left over from the first opening would raise the count to six.
  EXPECT_EQ(intro->Tips().size(), 3U);
}

TEST_F(IntroductionTest, TheImageIntroductionMakesItsHowToPlayCellsAndShowsThemOnceLaidOut) {
  WriteFile("UI/Intro.prefab",
            Fill(std::string(kIntro), {"IntroductionUIPanelV2", "MapContentPage", "",
                                       "IntroductionContentPage", kReminders, "", ""}));
  // The first entry has an empty image path and the second has none; both still have to make a
  // cell.
  _config->text = R"({"HowToPlays": [{"TextContentKey": "HOW_1", "ImagePath": ""},
                                      {"TextContentKey": "HOW_2"}]})";
  WriteFile("UI/Demo.controller", R"({"states": {"Idle": {}, "Demo": {"loop": true,
    "RectTransform.position.x": [[0, 0], [2, 100]]}}})");
  const auto intro = Open<IntroductionUIPanelV2>();
  ASSERT_TRUE(intro);
  ASSERT_EQ(intro->Cells().size(), 2U);
  EXPECT_THAT(TextsBelow(*intro,
                         "IntroductionContentPage/InnerFrame/ScrollView/Viewport/Content/"
                         "ReminderList"),
              ElementsAre("HOW_1", "HOW_2"));
  for (const auto& cell : intro->Cells()) {
    EXPECT_EQ(cell->Rt()->Owner().GetComponent<CanvasGroup>()->alpha, 1);
  }
  intro->Owner()
      .Find(IntroductionUIPanel::CloseButtonPath)
      ->GetComponent<Button>()
      ->OnClick.Raise();
  RunFrames(3);
  // The stack is empty now, which asking for its top logs.
  EXPECT_FALSE(Get<IUIManager>()->CurrentPanel());
  // The one error is that of the CurrentPanel call just above, so the opening and the closing
  // themselves must have logged none.
  EXPECT_THAT(TakeErrors(), testing::SizeIs(1));
}

TEST_F(IntroductionTest, TheDemonstrationRestartsWithItsPageAndTheSliderScrubsIt) {
  // The last part begins with a comma because it continues the panel's settings right after the
  // value 100.
  WriteFile("UI/Intro.prefab",
            Fill(std::string(kIntro), {"IntroductionUIPanelV2", "MapContentPage", "",
                                       "IntroductionContentPage", kReminders, kMapIcons,
                                       R"(, "_introAnimationName": "Demo", "_sliderHeightMin": 8,
                     "_sliderHeightMax": 24, "_sliderTransformDuration": 0.2)"}));
  _config->text = R"({"HowToPlays": []})";
  WriteFile("UI/Demo.controller", R"({"states": {"Idle": {}, "Demo": {"loop": true,
    "RectTransform.position.x": [[0, 0], [2, 100]]}}})");
  const auto intro = Open<IntroductionUIPanelV2>();
  ASSERT_TRUE(intro);
  const auto pin =
      Below<TweenAnimation>(*intro, std::string(IntroductionUIPanelV2::MapIconsPath) + "/Pin");
  const auto demo = Below<Animator>(*intro, IntroductionUIPanelV2::AnimatorPath);
  const auto slider = Below<ClickableSlider>(*intro, IntroductionUIPanelV2::SliderPath);
  const auto carousel =
      intro->Owner().Find(IntroductionUIPanel::ScrollSnapPath)->GetComponent<Carousel>();
  // Moves to a page and runs enough frames for the carousel to come to rest there, since the
  // checks that follow depend on which page is centred.
  const auto settleOn = [&](int page) {
    carousel->GoToPanel(page);
    RunFrames(60);
  };

  // The map page came to the centre at the start; its icons ran and stopped.
  RunFrames(130);
  EXPECT_FALSE(pin->IsPlaying());
  EXPECT_EQ(demo->CurrentState().name, "Idle");

  settleOn(1);
  EXPECT_EQ(demo->CurrentState().name, "Demo");
  // Puts the demonstration close to its end before the page is left, so that a real restart can be
  // told from one that merely goes on from where it was.
  demo->Play("Demo", 0.8F);
  settleOn(0);
  EXPECT_TRUE(pin->IsPlaying());
  settleOn(1);
  // Back from the map, the demonstration runs from the beginning again, and the slider follows.
  const float time = demo->CurrentState().normalizedTime;
  // Settling on the page takes time during which the demonstration already runs, so the check
  // allows anything early in the clip instead of exactly 0.
  EXPECT_LT(time, 0.6F);
  EXPECT_NEAR(slider->Value(), time, 0.01F);

  const auto height = [&] { return slider->GetRectTransform().SizeDelta().y; };
  // The value is set before the press, so the press has to take the demonstration to 0.25. The 20
  // frames also leave time for the 0.2 second change of height from 8 to 24.
  slider->SetValue(0.25F);
  slider->OnPointerDownAction.Raise();
  RunFrames(20);
  // With the speed at 0 the time stays where the slider puts it, which is what lets the next line
  // compare it exactly after many frames.
  EXPECT_EQ(demo->Speed(), 0);
  EXPECT_FLOAT_EQ(demo->CurrentState().normalizedTime, 0.25F);
  EXPECT_FLOAT_EQ(height(), 24);

  // The slider is still held here, so a new value has to move the demonstration without another
  // press.
  slider->SetValue(0.6F);
  RunFrames(5);
  EXPECT_FLOAT_EQ(demo->CurrentState().normalizedTime, 0.6F);

  slider->OnPointerUpAction.Raise();
  RunFrames(20);
  EXPECT_EQ(demo->Speed(), 1);
  // After the release it has to run on from 0.6. The two bounds rule out a demonstration that
  // stands still, and one that has started over.
  EXPECT_GT(demo->CurrentState().normalizedTime, 0.6F);
  EXPECT_LT(demo->CurrentState().normalizedTime, 0.9F);
  EXPECT_FLOAT_EQ(height(), 8);
}

}  // namespace
}  // namespace miravo
