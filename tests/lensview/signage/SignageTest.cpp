/*
 * Checks the guide that points a visitor to a venue's signage: distance text, arrow, side groups,
 * lens icons and the zone test. The fixture fills a container with the real controller and
 * direction provider, then builds a lens view whose tags match the names in the setting. Tests
 * place a target and call UpdateSignage themselves, while the selected lens mostly arrives through
 * the status manager. The controller's own Initialize is a separate step, so tests can also look
 * at what happens before it.
 */
#include "ar/direction/EffectDirectionProvider.h"
#include "ar/zones/Venue.h"
#include "lensview/signage/SelvikSignageController.h"
#include "lensview/venue/SelvikLensViewUIPanel.h"
#include "platform/widgets/WidgetComponents.h"
#include "platform/widgets/graphics/Image.h"
#include "platform/widgets/text/Text.h"
#include "support/ConfigTest.h"

namespace miravo {
namespace {

using enum SignageDirection;

/// Five lenses: two that are watched from zones, one from anywhere, one from nowhere, and one
/// whose icon lies outside the signage group. Guides for ahead, left and right; the one for
/// behind is not on the template.
constexpr std::string_view kSetting = R"({
  "ArFilters": {
    "fountain": {"ValidViewAreas": ["fountain"], "SignageIconTag": "FountainIcon",
                 "SignageGuideMessageTag": "FountainMessage"},
    "steps": {"ValidViewAreas": ["steps", "gate"], "SignageIconTag": "StepsIcon",
              "SignageGuideMessageTag": "StepsMessage"},
    "anywhere": {},
    "nowhere": {"ValidViewAreas": []},
    "gate": {"SignageIconTag": "GateIcon"}},
  "SignageSetting": {"SignageDirectionMapping": {
    "Forward": {"MinAngle": -45, "MaxAngle": 45, "GameObjectTag": "GuideAhead"},
    "Right": {"MinAngle": 45, "MaxAngle": 135, "GameObjectTag": "GuideRight"},
    "Left": {"MinAngle": -135, "MaxAngle": -45, "GameObjectTag": "GuideLeft"},
    "Backward": {"MinAngle": -180, "MaxAngle": 180, "GameObjectTag": "GuideBehind"}}}})";

// The tags here must match those in the setting. GateIcon is a sibling of FindTheSignage, not a
// child, and no object carries GuideBehind.
constexpr std::string_view kLensView = R"({"name": "LensView", "children": [
  {"name": "FindTheSignage", "RectTransform": {}, "children": [
    {"name": "Arrow", "RectTransform": {}, "SceneObjectTag": {"Tags": ["SignageMapIconAnchor"]}},
    {"name": "Meter", "RectTransform": {}, "Text": {"text": "far"},
     "SceneObjectTag": {"Tags": ["MeterText"]}},
    {"name": "Ahead", "RectTransform": {}, "SceneObjectTag": {"Tags": ["GuideAhead"]}},
    {"name": "Left", "RectTransform": {}, "SceneObjectTag": {"Tags": ["GuideLeft"]}},
    {"name": "Right", "RectTransform": {}, "SceneObjectTag": {"Tags": ["GuideRight"]}},
    {"name": "FountainIcon", "RectTransform": {}, "Image": {},
     "SceneObjectTag": {"Tags": ["FountainIcon"]}},
    {"name": "FountainMessage", "RectTransform": {}, "Text": {},
     "SceneObjectTag": {"Tags": ["FountainMessage"]}},
    {"name": "StepsIcon", "RectTransform": {}, "Image": {},
     "SceneObjectTag": {"Tags": ["StepsIcon"]}},
    {"name": "StepsMessage", "RectTransform": {}, "Text": {},
     "SceneObjectTag": {"Tags": ["StepsMessage"]}}]},
  {"name": "GateIcon", "RectTransform": {}, "Image": {}, "SceneObjectTag": {"Tags": ["GateIcon"]}}
]})";

/// The venue's signage guide on a lens view, with the real direction provider measuring from the
/// AR camera at the origin to a signage target that the test places.
class SignageTest : public ConfigTest {
 protected:
  // The setting is stored and everything is bound before the container is initialized, and a few
  // frames run before the services are resolved. The controller is not given its lens view here; a
  // test does that through Initialize.
  SignageTest() {
    RegisterWidgetComponents();
    Store("rududAvurSetting.json", kSetting);
    Container& c = *_container;
    _cameras = BindVenueZones(c);
    c.BindInstance<IConfigLoader>(MakeLoader());
    c.Bind<EffectDirectionProvider>().AsInterfacesAndSelf();
    c.Bind<SelvikSignageController>().AsInterfacesAndSelf();
    c.Initialize();
    MakeReady();
    RunFrames(3);

    // Parsed from the same text as the stored file, giving the tests a model of their own to hand
    // to the controller.
    _settings = Make<RududAvurSettingDataRepositoryModel>(
        FromJson<RududAvurSettingDataRepositoryModel>(kSetting));
    _lensView = Build(kLensView);
    // Registered ahead of any call to Initialize, so the guide's objects can already be found by
    // tag.
    RegisterTags(*_lensView, c.Resolve<ISceneObjectTagService>());
    _holder = _lensView->AddComponent<SelvikLensViewUiPanel>();
    _holder->findTheSignageGroupRt =
        _lensView->Find("FindTheSignage")->GetComponent<RectTransform>();
    _signage = c.Resolve<SelvikSignageController>();
    _status = c.Resolve<IArStatusManager>();
    _directions = c.Resolve<IEffectDirectionProvider>();
  }

  // Runs before the members are released, so the container is disposed while the lens view and the
  // settings are still alive.
  ~SignageTest() override { _container->Dispose(); }

  /// The lenses of the lens view: all but `left out`.
  AreaFilters Enabled(std::string_view leftOut = "") {
    AreaFilters filters;
    for (const auto& [id, filter] : *_settings->ArFilters) {
      if (id == leftOut) continue;
      // Points into the settings' own map and shares the lifetime of the whole model, so the entry
      // stays valid as long as this reference is held. The id comes from the map itself, so the
      // lookup inserts nothing and the loop is not disturbed.
      filters[id] =
          Ref<RududAvurArFilterData>(&(*_settings->ArFilters)[id], _settings.GetLifetime());
    }
    return filters;
  }

  // The gate is left out although the setting has it, which gives the zone test a lens the
  // controller was never told about.
  void Initialize() { _signage->Initialize(_holder, Enabled("gate"), _settings); }

  // With the camera at the origin, the position is also the offset from the visitor: positive x is
  // to the right and positive z is ahead.
  void PlaceSignage(Vec3 position) {
    const auto target = SceneObject::Create("Signage");
    target->GetTransform().SetPosition(position);
    _directions->SetTrackingSignageTarget(target->GetTransform());
  }

  // Reads the object's own flag, so a hidden parent makes no difference.
  bool IsShown(std::string_view path) const { return _lensView->Find(path)->IsActiveSelf(); }

  /// The objects of these names that are shown.
  std::vector<std::string> Shown(std::initializer_list<std::string_view> names) const {
    // The result follows the order of the names asked for, not of the children. Only direct
    // children of the group are searched, and a name that matches none is left out just like a
    // hidden object, so a misspelt name looks hidden.
    std::vector<std::string> shown;
    for (const auto name : names) {
      for (const auto& child : _lensView->Find("FindTheSignage")->Children()) {
        if (child->Name() == name && child->IsActiveSelf()) shown.emplace_back(name);
      }
    }
    return shown;
  }

  std::string MeterText() const {
    return _lensView->Find("FindTheSignage/Meter")->GetComponent<Text>()->GetText();
  }

  Ref<Container> _container = Make<Container>();
  Ref<VenueCameras> _cameras;
  Ref<RududAvurSettingDataRepositoryModel> _settings;
  Ref<SceneObject> _lensView;
  Ref<SelvikLensViewUiPanel> _holder;
  Ref<SelvikSignageController> _signage;
  Ref<IArStatusManager> _status;
  Ref<IEffectDirectionProvider> _directions;
};

TEST(SignageDistanceTest, NearSignageIsInTensOfMetresAndFarSignageInWholeMetres) {
  // Below 30 the text names the next ten above, and an exact ten moves on: 9.99 gives "<10M" but
  // 10 gives "<20M". From 30 on it is the nearest whole metre with halves going to the even
  // number, so 30.5 gives 30 and 31.5 gives 32.
  const std::pair<float, std::string> cases[] = {
      {0, "<10M"},      {9.99f, "<10M"}, {10, "<20M"},   {19.99f, "<20M"}, {20, "<30M"},
      {29.99f, "<30M"}, {30, "30M"},     {30.5f, "30M"}, {31.5f, "32M"},   {147.6f, "148M"},
  };
  for (const auto& [metres, text] : cases) {
    EXPECT_EQ(SelvikSignageController::DistanceText(metres), text) << metres;
  }
}

TEST_F(SignageTest, TheGuideTurnsTowardsTheSignageAndShowsTheGroupOfItsSide) {
  Initialize();
  // Selects the lens whose icon and message must stay visible through the whole walk.
  _status->ReportFilterChange("fountain");
  const auto arrow = _lensView->Find("FindTheSignage/Arrow");
  const std::vector<std::string_view> groups = {"Ahead", "Left", "Right"};

  struct Step {
    Vec3 signage;
    SignageDirection direction;
    std::string meter;
    /// Where the arrow's tip points on the screen: right is positive.
    float tipRight;
    std::vector<std::string> shown;
  };
  const float sin60 = std::sin(glm::radians(60.0F));
  // The first target is straight ahead at about 15.1 m. The second lies at atan2(-5.2, 3), about
  // -60 degrees, and 6 m away, inside Left's -135 to -45. The third is at about 60 degrees and
  // 39.96 m, which rounds to 40.
  const Step walk[] = {
      {{0, 2, 15}, Forward, "<20M", 0, {"Ahead"}},
      {{-5.2f, 0, 3}, Left, "<10M", -sin60, {"Left"}},
      {{34.6f, 0, 20}, Right, "40M", sin60, {"Right"}},
  };
  for (const Step& step : walk) {
    SCOPED_TRACE(EnumName(step.direction));
    PlaceSignage(step.signage);
    _signage->UpdateSignage();
    // Backward's range in the setting runs from -180 to 180 and so contains all these angles too.
    // The expected sides therefore also require that the narrower range is preferred.
    EXPECT_EQ(_signage->CurrentSignageDirection, step.direction);
    EXPECT_EQ(MeterText(), step.meter);
    // An arrow that points up and is turned clockwise by an angle has the sine of that angle as
    // the x of its up vector. The tolerance covers the rounded target positions.
    EXPECT_NEAR(arrow->GetTransform().Up().x, step.tipRight, 1e-2);
    EXPECT_EQ(Shown({"Ahead", "Left", "Right"}), step.shown);
    EXPECT_EQ(Shown({"FountainIcon", "FountainMessage", "StepsIcon", "StepsMessage"}),
              (std::vector<std::string>{"FountainIcon", "FountainMessage"}));
  }

  // The same side again leaves the groups alone.
  _lensView->Find("FindTheSignage/Ahead")->SetActive(true);
  // Still about 60 degrees to the right but now 19.98 m away. Ahead was switched on by hand and
  // stays on, which shows that groups are switched when the side changes and not on every update,
  // while the meter does follow.
  PlaceSignage({17.3f, 0, 10});
  _signage->UpdateSignage();
  EXPECT_EQ(Shown({"Ahead", "Left", "Right"}), (std::vector<std::string>{"Ahead", "Right"}));
  EXPECT_EQ(MeterText(), "<20M");

  // Without a signage target the guide stays as it is.
  _directions->SetTrackingSignageTarget(nullptr);
  _signage->UpdateSignage();
  EXPECT_EQ(MeterText(), "<20M");
  EXPECT_EQ(_signage->CurrentSignageDirection, Right);
}

TEST_F(SignageTest, AGuideThatMeasuredItsSideBeforeItKnewItsGroupsShowsThatSide) {
  _status->ReportFilterChange("fountain");
  PlaceSignage({-5.2f, 0, 3});
  _signage->UpdateSignage();
  // Must apply the side measured earlier by itself. The next update finds the same side, so it
  // could not be relied on to switch the groups.
  Initialize();
  EXPECT_EQ(Shown({"Ahead", "Left", "Right"}), (std::vector<std::string>{"Left"}));

  _signage->UpdateSignage();
  EXPECT_EQ(Shown({"Ahead", "Left", "Right"}), (std::vector<std::string>{"Left"}));
}

TEST_F(SignageTest, ALensShowsOnlyItsOwnIconAndMessage) {
  Initialize();
  _signage->ShowFilter("steps");
  EXPECT_EQ(Shown({"FountainIcon", "FountainMessage", "StepsIcon", "StepsMessage"}),
            (std::vector<std::string>{"StepsIcon", "StepsMessage"}));

  // The gate's icon is outside the signage group, so the gate has none to show.
  _signage->ShowFilter("gate");
  // The steps' icon and message are hidden even though nothing in the group replaces them.
  EXPECT_THAT(Shown({"FountainIcon", "FountainMessage", "StepsIcon", "StepsMessage"}), IsEmpty());
  // An object outside the group is left as it was.
  EXPECT_TRUE(IsShown("GateIcon"));
}

TEST_F(SignageTest, TheZoneTestAsksTheZonesOfTheSelectedLens) {
  EXPECT_FALSE(_signage->IsInitialized());
  EXPECT_FALSE(_signage->IsInValidZone());
  // Taking the log also empties it, so the next check sees new warnings only.
  EXPECT_THAT(TakeLog(LogLevel::Warning),
              ElementsAre("[SelvikSignageController] IsInValidZone called before initialization "
                          "- returning false"));

  Initialize();
  EXPECT_TRUE(_signage->IsInitialized());
  EXPECT_FALSE(_signage->IsInValidZone());
  EXPECT_THAT(TakeLog(LogLevel::Warning),
              ElementsAre("[SelvikSignageController] No selected filter ID available - returning "
                          "false"));

  // The visitor stands in the fountain's zone.
  const auto zones = Build(kVenueZones);
  RegisterTags(*zones, _container->Resolve<ISceneObjectTagService>());
  // Comes after the zones are built and tagged. Tracking is then reported, the camera moved and
  // two frames run, so that the camera's place is known before the controller is asked.
  _container->Resolve<IValidViewAreaManager>()->SpawnLensCollider();
  _status->ReportTrackingStateChange(ArTrackingState::Tracked);
  _cameras->camera->GetTransform().SetPosition({0, 0, 5});
  RunFrames(2);

  struct Case {
    std::string lens;
    bool isInZone;
    std::string error;
  };
  // The camera stays put, so only the lens differs. An empty area list means no zone and is quiet,
  // while a missing list counts as valid everywhere but logs an error. The gate fails because
  // Initialize was not given it.
  for (const Case& c : {
           Case{"fountain", true, ""},
           Case{"steps", false, ""},
           Case{"nowhere", false, ""},
           Case{"anywhere", true,
                "Valid areas not set for AR filter: anywhere. Unable to check if in valid zone."},
           Case{"gate", false, "AR Filter config not found for ID: gate in Selvik context."},
       }) {
    SCOPED_TRACE(c.lens);
    _status->ReportFilterChange(c.lens);
    // No frame runs after the filter change, so the new selection has to count at once.
    EXPECT_EQ(_signage->IsInValidZone(), c.isInZone);
    if (c.error.empty()) {
      EXPECT_THAT(TakeErrors(), IsEmpty());
    } else {
      EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(c.error)));
    }
  }

  // The steps lens was refused at z 5, so a true answer here comes from the camera's move, which
  // needs frames to be noticed.
  _cameras->camera->GetTransform().SetPosition({0, 0, 10});
  RunFrames(2);
  _status->ReportFilterChange("steps");
  EXPECT_TRUE(_signage->IsInValidZone());
}

}  // namespace
}  // namespace miravo
