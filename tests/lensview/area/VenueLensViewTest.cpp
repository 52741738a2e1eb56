/*
 * Runs the venue's lens view page against a signage service and a zone manager that the test
 * controls, with the settings and the hall's prefab given as text. The tests drive the page from
 * outside: they report tracking states, set whether the visitor is in a zone, let frames pass, and
 * then compare the list of shown views. What the page did behind the views is read from counters
 * on the doubles and from the names of the analytics events. The setting texts have to be in place
 * before the page opens, because opening it reads them.
 */
#include "ar/area/SelvikAreaTarget.h"
#include "ar/zones/IValidViewAreaManager.h"
#include "lensview/area/AreaLensViewTest.h"
#include "lensview/effecttoggles/EffectToggleCell.h"
#include "lensview/effecttoggles/SelvikEffectGroupController.h"
#include "lensview/signage/ISelvikSignageController.h"
#include "lensview/venue/SelvikLensViewUIPanel.h"

namespace miravo::testing {
namespace {

/// The hall by day and by night, with the aurora (two effects to choose from) and the bells; the
/// effects stand in the hall already.
constexpr std::string_view kMagics = R"({
  "AreaTargets": {
    "day": {"XmlPath": "Hall", "TargetName": "Hall", "BaseModelPrefabPath": "Area/Hall",
            "SupportedArFilterIds": ["aurora", "bells"],
            "Conditions": [{"WeatherConditions": {"DayTime": true}}]},
    "night": {"XmlPath": "HallNight", "TargetName": "HallNight", "BaseModelPrefabPath": "Area/Hall",
              "SupportedArFilterIds": ["bells"],
              "Conditions": [{"WeatherConditions": {"NightTime": true}}]}},
  "ArFilters": {
    "aurora": {"FilterName": "Aurora", "PositionTag": "AuroraPos", "ArEffectSelectionEnable": true,
               "ArEffects": [{"EffectRootTag": "AuroraGreen"}, {"EffectRootTag": "AuroraPink"}]},
    "bells": {"FilterName": "Bells", "PositionTag": "BellsPos",
              "ArEffects": [{"EffectRootTag": "Bells"}]}},
  "ScanningTipTriggerTimeInSeconds": 2, "ScanningErrorTriggerTimeInSeconds": 4})";

// The tags here repeat the PositionTag and EffectRootTag values of the settings above. Both texts
// have to change together, or an effect is no longer matched to its object in the hall.
constexpr std::string_view kHall = R"({"children": [
  {"name": "AuroraPos", "SceneObjectTag": {"Tags": ["AuroraPos"]}, "children": [
    {"name": "AuroraGreen", "SceneObjectTag": {"Tags": ["AuroraGreen"]},
     "ArEffectDirector": {"_playableDirector": "."}, "TimelineDirector": {}},
    {"name": "AuroraPink", "SceneObjectTag": {"Tags": ["AuroraPink"]},
     "ArEffectDirector": {"_playableDirector": "."}, "TimelineDirector": {}}]},
  {"name": "BellsPos", "SceneObjectTag": {"Tags": ["BellsPos"]}, "children": [
    {"name": "Bells", "SceneObjectTag": {"Tags": ["Bells"]},
     "ArEffectDirector": {"_playableDirector": "."}, "TimelineDirector": {}}]}]})";

/// Whether the visitor stands in a valid zone, as the test says; counts the guide's work.
struct Signage : Service<ISelvikSignageController> {
  bool IsInitialized() const override { return initialized; }
  // Counts as initialized only when a panel was handed over. The lens ids are cleared first, so a
  // second call replaces the list and does not double it.
  void Initialize(Ref<SelvikLensViewUiPanel> panel, AreaFilters filters,
                  Ref<RududAvurSettingDataRepositoryModel>) override {
    initialized = static_cast<bool>(panel);
    lenses.clear();
    for (const auto& [id, filter] : filters) lenses.push_back(id);
  }
  void ShowFilter(const std::string& filterId) override { shown = filterId; }
  void UpdateSignage() override { ++updates; }
  // Stays false until Initialize has run with a panel, even if the test has already set inZone.
  bool IsInValidZone() override { return initialized && inZone; }
  bool initialized = false;
  bool inZone = false;
  std::vector<std::string> lenses;
  std::string shown;
  int updates = 0;
};

// The list of areas stays empty in these tests. A change of zone is played by setting the
// signage's inZone and raising OnValidViewAreaChanged by hand.
struct Zones : Service<IValidViewAreaManager> {
  void SpawnLensCollider() override { ++spawned; }
  const std::vector<Ref<ValidViewArea>>& InRangeList() const override { return inRange; }
  std::vector<Ref<ValidViewArea>> inRange;
  int spawned = 0;
};

class VenueLensViewTest : public AreaLensViewTest {
 protected:
  // Settings, prefab and both services are put in place before a test body runs, so that Open
  // finds them when the page is made.
  VenueLensViewTest() : AreaLensViewTest("SelvikLensViewPage") {
    _configs->Set<RududAvurSettingDataRepositoryModel>(std::string(kMagics));
    WriteFile("Area/Hall.prefab", kHall);
    _container->BindInstance<ISelvikSignageController>(_signage);
    _container->BindInstance<IValidViewAreaManager>(_zones);
  }

  /// As the game manager does: tracking, then the view, then the search.
  void Open() {
    Report(SystemState::Active);
    StartAndOpen<SelvikAreaTarget>();
    Report(ArTrackingState::Scanning);
    Frames();
  }

  Ref<SelvikEffectGroupController> Toggles() {
    return At<SelvikEffectGroupController>(In("Bottom/EffectToggles"));
  }
  // Reads the flag in the AR status, not the views, so a test can check that the two agree.
  bool Playing() { return Status()->CurrentStatus()->IsPlayingEffect; }
  // Keeps the order of this list whatever the order on the page, so ElementsAre checks both what
  // is shown and that nothing else listed here is. A view missing from the list goes unnoticed.
  std::vector<std::string> Views() {
    return ShownOf({"Background", In("FindTheSignage"), In("Hints"), In("Scanning"), In("Tracking"),
                    In("Tracking/Left"), In("Tracking/Right"),
                    In("Bottom/FilterControl/CaptureCircle"), In("Bottom/EffectToggles"),
                    In("Brightness"), In("Bottom/RecordingButtons")});
  }

  // Member initializers run before the constructor's body, which binds these two.
  Ref<Signage> _signage = Make<Signage>();
  Ref<Zones> _zones = Make<Zones>();
};

TEST_F(VenueLensViewTest, OpensOnTheSearchWithTheZonesAndTheSignageReady) {
  Open();
  EXPECT_EQ(_zones->spawned, 1);
  EXPECT_TRUE(_signage->initialized);
  EXPECT_THAT(_signage->lenses, ElementsAre("aurora", "bells"));
  // Untracked, the venue's view keeps no backdrop.
  EXPECT_THAT(Views(), ElementsAre(In("Hints"), In("Scanning")));

  // Help pauses; need-help and view-the-map only show the introduction.
  Tap(In("Hints/Searching/NeedHelp"));
  Frames(2);
  EXPECT_EQ(Ui()->CurrentPanel()->Id(), "Intro");
  EXPECT_EQ(Status()->CurrentStatus()->TrackingState, ArTrackingState::Scanning);
  Await(Ui()->CloseTopPanel());
  Tap(In("ScanFailure/Card/ViewTheMap"));
  Frames(2);
  EXPECT_EQ(Ui()->CurrentPanel()->Id(), "Intro");
  EXPECT_EQ(Status()->CurrentStatus()->TrackingState, ArTrackingState::Scanning);
  Await(Ui()->CloseTopPanel());
  Tap(In("Top/Utility/HelpButton"));
  Frames(2);
  EXPECT_EQ(Status()->CurrentStatus()->TrackingState, ArTrackingState::Paused);
  Await(Ui()->CloseTopPanel());
  // The test reports no state here: closing the introduction has to bring the status back from
  // Paused to Scanning by itself.
  Frames();
  EXPECT_EQ(Status()->CurrentStatus()->TrackingState, ArTrackingState::Scanning);

  // Back always leaves.
  Tap(In("Top/Utility/BackButton"));
  EXPECT_EQ(_edition->exits, 1);
}

TEST_F(VenueLensViewTest, BackingOutWhileTheSettingsLoadEndsTheSetUpQuietly) {
  // Open is passed as a function so that the helper can start it and back out before the settings
  // have arrived.
  BackOutWhileTheSettingsLoad([this] { Open(); });
  // Zero shows that the set-up stopped before it reached the zones' colliders.
  EXPECT_EQ(_zones->spawned, 0);
}

TEST_F(VenueLensViewTest, WhatChangesWhileTheLensesLoadWaitsForThemAndIsNoMissingLens) {
  // Holds back only the load of LensViewSettingDataModel until SetResult below, so the page opens
  // but its set-up cannot finish. Open is not used, because other reports have to arrive in this
  // gap.
  _configs->held.emplace();
  _configs->heldType = typeid(LensViewSettingDataModel);
  Report(SystemState::Active);
  StartAndOpen<SelvikAreaTarget>();
  Report(ArEffectState::Hidden);
  Report(ArTrackingState::Scanning);
  Frames();
  EXPECT_FALSE(_signage->initialized);

  // Once the load ends, the page has to show the last state reported meanwhile, Scanning, without
  // a new report.
  _configs->held->SetResult();
  Frames();
  EXPECT_TRUE(_signage->initialized);
  EXPECT_THAT(Views(), ElementsAre(In("Hints"), In("Scanning")));
  EXPECT_THAT(TakeLog(LogLevel::Error), IsEmpty());
}

TEST_F(VenueLensViewTest, OutsideAZoneTheViewGuidesToTheSignageEveryFrame) {
  Open();
  Report(ArTrackingState::Tracked);
  Frames();
  EXPECT_FALSE(Playing());
  EXPECT_THAT(Views(), ElementsAre("Background", In("FindTheSignage")));
  EXPECT_EQ(_signage->shown, "aurora");
  EXPECT_TRUE(At<SelvikLensViewUIPanel>(".")->IsSignageShown());
  // Opening may already have updated the signage, so only the growth counts: from 3, five frames
  // have to give at least 8. More than one update in a frame is allowed.
  const int updates = _signage->updates;
  Frames(5);
  EXPECT_GE(_signage->updates, updates + 5);

  // Lost, the guide goes and the search is back.
  Report(ArTrackingState::Scanning);
  Frames();
  EXPECT_THAT(Views(), ElementsAre(In("Hints"), In("Scanning")));
  EXPECT_FALSE(At<SelvikLensViewUIPanel>(".")->IsSignageShown());
}

// The toggles of the aurora are made when the visitor steps into its zone and stay the same from
// frame to frame, so that a tap reaches them; stepping out hides them within a frame.
TEST_F(VenueLensViewTest, InsideAZoneTheEffectPlaysAndItsTogglesStay) {
  Open();
  Report(ArTrackingState::Tracked);
  // No zone event is raised on the way in: the page has to notice the zone from its frames alone.
  _signage->inZone = true;
  Frames(2);
  EXPECT_TRUE(Playing());
  EXPECT_THAT(Views(), ElementsAre(In("Tracking"), In("Bottom/FilterControl/CaptureCircle"),
                                   In("Bottom/EffectToggles"), In("Brightness")));
  // An assertion that stops the test, since the second cell is indexed below.
  ASSERT_EQ(Toggles()->ShowingCells().size(), 2u);
  // A copy of the references, so the later comparisons tell whether the very same cells are still
  // showing, not just as many.
  const auto cells = Toggles()->ShowingCells();
  Frames(10);
  EXPECT_EQ(Toggles()->ShowingCells(), cells);

  // A tap on the second toggle shows the pink aurora, and the toggles still stay.
  Toggles()->ShowingCells()[1]->Owner().GetComponent<Toggle>()->SetIsOn(true);
  Frames(3);
  EXPECT_EQ(Toggles()->ShowingCells(), cells);

  _signage->inZone = false;
  // With the event raised, a single frame has to be enough to stop the effect and hide the
  // toggles.
  _zones->OnValidViewAreaChanged.Raise();
  Frames();
  EXPECT_FALSE(Playing());
  EXPECT_THAT(Views(), ElementsAre("Background", In("FindTheSignage")));

  _signage->inZone = true;
  Frames(2);
  ASSERT_EQ(Toggles()->ShowingCells().size(), 2u);
  // Coming back makes new cells, so a reference kept from the earlier visit no longer points to a
  // showing toggle.
  EXPECT_NE(Toggles()->ShowingCells(), cells);
}

// The show comes and goes as the visitor finds the area, steps out of the zone and back: the
// select-lens event counts only a choice of lens.
TEST_F(VenueLensViewTest, TheSelectLensEventIsSentForAChoiceOfLensOnly) {
  Open();
  Report(ArTrackingState::Tracked);
  _signage->inZone = true;
  Frames(2);
  // Drops the events of the first show, so that what follows is judged alone.
  _analytics->names.clear();
  // Lost and found again with no frame in between, then out of the zone and back in: two ways for
  // the show to restart with the same lens.
  Report(ArTrackingState::Scanning);
  Report(ArTrackingState::Tracked);
  Frames(2);
  _signage->inZone = false;
  _zones->OnValidViewAreaChanged.Raise();
  Frames();
  _signage->inZone = true;
  Frames(2);
  EXPECT_THAT(_analytics->names, Not(Contains(::testing::StartsWith("venue_select_"))));

  _container->Resolve<ArMagicTrackingService>()->ChangeArMagic("bells");
  Frames(2);
  // The event carries the FilterName, not the id: "bells" is chosen and "venue_select_Bells" is
  // sent.
  EXPECT_THAT(_analytics->names, Contains("venue_select_Bells").Times(1));
}

TEST_F(VenueLensViewTest, LosingTheAreaInAZoneSearchesWithoutTheBrightness) {
  Open();
  Report(ArTrackingState::Tracked);
  _signage->inZone = true;
  Frames(2);
  EXPECT_THAT(Views(), Contains(In("Brightness")));

  // inZone stays true, so the loss of tracking alone has to take the brightness away.
  Report(ArTrackingState::Scanning);
  Frames(2);
  EXPECT_THAT(Views(), ElementsAre(In("Hints"), In("Scanning")));
}

TEST_F(VenueLensViewTest, RecordingInAZoneKeepsItsViewAndComingBackSearchesFirst) {
  Open();
  Report(ArTrackingState::Tracked);
  _signage->inZone = true;
  Frames(2);
  // Started on the recorder directly, so the page has to follow the recorder's state and not a tap
  // of its own.
  Await(_recorder->StartRecording());
  Frames(3);
  // The recording view, and the aurora's toggles, in every frame.
  EXPECT_THAT(Views(), ElementsAre(In("Bottom/EffectToggles"), In("Bottom/RecordingButtons")));
  EXPECT_TRUE(Shown(In("RecordingTop")));
  const auto cells = Toggles()->ShowingCells();
  Frames(3);
  EXPECT_EQ(Toggles()->ShowingCells(), cells);
  EXPECT_THAT(_analytics->names, Contains("venue_video_Aurora"));

  // Back from the introduction: the search shows before the recording stops.
  std::vector<std::string> atStop;
  // Takes the views at the moment of stopping; after the frames have run, the order of the two
  // steps could no longer be seen.
  _recorder->onStop = [&] { atStop = Views(); };
  Tap(In("Top/Utility/HelpButton"));
  Frames(2);
  Await(Ui()->CloseTopPanel());
  Frames();
  EXPECT_EQ(_recorder->stops, 1);
  EXPECT_THAT(atStop, ElementsAre("Background", In("Hints"), In("Scanning")));
  EXPECT_FALSE(Shown(In("RecordingTop")));
}

}  // namespace
}  // namespace miravo::testing
