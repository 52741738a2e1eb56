#include <algorithm>

#include "ar/area/AreaTarget.h"
#include "ar/camera/ICameraProvider.h"
#include "ar/effects/ArEffectDirector.h"
#include "lensview/area/AreaLensViewTest.h"
#include "lensview/effecttoggles/RududAvurEffectGroupController.h"
#include "lensview/magic/RududAvurLensViewUIPanel.h"
#include "lensview/playperiod/RududAvurInvokePeriodIndicator.h"
#include "platform/render/drawing/Camera.h"
#include "platform/widgets/controls/EventTrigger.h"
#include "platform/widgets/controls/Slider.h"
#include "platform/widgets/input/Input.h"
#include "platform/widgets/layout/RectTransform.h"

namespace miravo::testing {
namespace {

/// The plaza by day and by night, with two magics: the comet, with two effects to choose from, and
/// the lanterns, which have no sound.
constexpr std::string_view kMagics = R"({
  "AreaTargets": {
    "day": {"XmlPath": "Plaza", "TargetName": "Plaza", "DefaultExposure": 0.5,
            "BaseModelPrefabPath": "Area/Plaza", "SupportedArFilterIds": ["comet", "lanterns"],
            "Conditions": [{"WeatherConditions": {"DayTime": true}}]},
    "night": {"XmlPath": "PlazaNight", "TargetName": "PlazaNight", "DefaultExposure": 1.5,
              "BaseModelPrefabPath": "Area/Plaza", "SupportedArFilterIds": ["lanterns"],
              "Conditions": [{"WeatherConditions": {"NightTime": true}}]}},
  "ArFilters": {
    "comet": {"FilterName": "Comet", "LocationNameKey": "AT_FOUNTAIN", "PositionTag": "CometPos",
              "InfoDescriptionKey": "ABOUT_COMET", "ArEffectSelectionEnable": true,
              "ArEffects": [{"EffectPath": "Magics/Comet", "InvokeTimeSpend": 2},
                            {"EffectPath": "Magics/CometBlue", "InvokeTimeSpend": 3}]},
    "lanterns": {"FilterName": "Lanterns", "LocationNameKey": "AT_GATE", "NoAudio": true,
                 "PositionTag": "LanternsPos",
                 "ArEffects": [{"EffectPath": "Magics/Lanterns", "InvokeTimeSpend": 1.5}]}},
  "ScanningTipTriggerTimeInSeconds": 2, "ScanningErrorTriggerTimeInSeconds": 4})";

constexpr std::string_view kPlaza = R"({"children": [
  {"name": "CometPos", "SceneObjectTag": {"Tags": ["CometPos"]},
   "MagicAnchor": {"ViewingTargetTransform": "View", "EffectAnchorTransform": "Anchor"},
   "children": [{"name": "View"}, {"name": "Anchor"}]},
  {"name": "LanternsPos", "SceneObjectTag": {"Tags": ["LanternsPos"]},
   "MagicAnchor": {"ViewingTargetTransform": "View", "EffectAnchorTransform": "Anchor"},
   "children": [{"name": "View"}, {"name": "Anchor"}]}]})";

constexpr std::string_view kEffect =
    R"({"ArEffectDirector": {"_playableDirector": "."}, "TimelineDirector": {}})";

constexpr std::string_view kDeck = "InfoHalfDeck";
class MagicLensViewTest : public AreaLensViewTest {
 protected:
  MagicLensViewTest() : AreaLensViewTest("RududAvurLensViewPage") {
    _configs->Set<RududAvurSettingDataRepositoryModel>(std::string(kMagics));
    WriteFile("Area/Plaza.prefab", kPlaza);
    for (const char* effect : {"Comet", "CometBlue", "Lanterns"}) {
      WriteFile(Format("Magics/{0}.prefab", effect), kEffect);
    }
    _texts->texts = {{"AT_FOUNTAIN", "By the fountain"},
                     {"AT_GATE", "At the gate"},
                     {"ABOUT_COMET", "A comet crosses the plaza."}};
  }

  /// Opens the view as the game manager does, under the choose-magic state, then chooses.
  void OpenAndChoose() {
    Open();
    Report(SystemState::Active);
    Await(Ui()->CloseTopPanel());
    Wait(Seconds(0.5));
  }

  /// As the game manager does: the view, and the choice over it.
  void Open() {
    Report(SystemState::Menu);
    StartAndOpen<AreaTarget>();
    Await(Ui()->ShowPanel(UiPanelType::CHOOSE_MAGIC_PANEL));
    Frames();
  }

  Ref<RududAvurLensViewUIPanel> View() { return _lens.As<RududAvurLensViewUIPanel>(); }
  Ref<RududAvurEffectGroupController> Toggles() {
    return At<RududAvurEffectGroupController>(In("Bottom/EffectToggles"));
  }
  std::vector<std::string> Tracking() {
    return ShownOf({"Background", In("Hints"), In("Scanning"), In("Tracking"), In("Tracking/Left"),
                    In("Tracking/Right"), In("Bottom/FilterControl"),
                    In("Bottom/FilterControl/CaptureCircle"), In("Bottom/CameraToggle"),
                    In("Bottom/EffectToggles"), In("Bottom/LocationTag"), In("Brightness"),
                    In("ScanFailure"), In("Top/CameraControls")});
  }
};

TEST_F(MagicLensViewTest, ChoosingAMagicLeadsFromTheChoiceToTheSearch) {
  Open();
  // The choose-magic panel is over the view, which shows nothing of its own.
  EXPECT_EQ(Ui()->CurrentPanel()->Id(), "Choose");
  EXPECT_THAT(Tracking(), ElementsAre("Background"));
  // The area's default exposure, within the settings' range.
  const auto slider = At<Slider>(In("Brightness"));
  EXPECT_EQ(slider->MinValue(), -2);
  EXPECT_EQ(slider->MaxValue(), 2);
  EXPECT_FLOAT_EQ(_exposure->value, 0.5F);
  EXPECT_EQ(At<Text>(In("Bottom/LocationTag/Label"))->GetText(), "By the fountain");
  EXPECT_EQ(View()->InvokeTimeSpendTable(),
            (std::map<std::string, float>{{"Comet", 2}, {"CometBlue", 3}, {"Lanterns", 1.5F}}));

  // Chosen: the search, and the back button now returns to the choice.
  Report(SystemState::Active);
  Await(Ui()->CloseTopPanel());
  Frames(2);
  EXPECT_EQ(Status()->CurrentStatus()->TrackingState, ArTrackingState::Scanning);
  EXPECT_THAT(Tracking(), ElementsAre("Background", In("Hints"), In("Scanning"),
                                      In("Bottom/FilterControl"), In("Bottom/LocationTag")));
  Tap(In("Top/Utility/BackButton"));
  Frames(2);
  EXPECT_EQ(System()->CurrentState(), SystemState::Menu);
  EXPECT_EQ(Ui()->CurrentPanel()->Id(), "Choose");
  EXPECT_THAT(Tracking(), ElementsAre("Background"));
  EXPECT_EQ(_edition->exits, 0);

  // From the choice, back leaves the experience.
  Await(Ui()->CloseTopPanel());
  Tap(In("Top/Utility/BackButton"));
  EXPECT_EQ(_edition->exits, 1);
}

// The view follows the effect's direction; the toggles of the comet are made once for as long as
// they show, however often the view is set again.
TEST_F(MagicLensViewTest, TheTrackedViewFollowsTheEffectAndKeepsItsToggles) {
  OpenAndChoose();
  // Found, the waiting effect shows: the shutter ring, the toggles, the brightness slider.
  Report(ArTrackingState::Tracked);
  EXPECT_EQ(Status()->CurrentStatus()->EffectState, ArEffectState::Visible);
  EXPECT_THAT(Tracking(),
              ElementsAre(In("Tracking"), In("Bottom/FilterControl"),
                          In("Bottom/FilterControl/CaptureCircle"), In("Bottom/CameraToggle"),
                          In("Bottom/EffectToggles"), In("Brightness"), In("Top/CameraControls")));
  ASSERT_EQ(Toggles()->ShowingCells().size(), 2u);
  const auto cells = Toggles()->ShowingCells();

  // The effect shows and hides, and the direction is reported again: the same toggles stay.
  Report(ArEffectState::Visible);
  Report(ArTrackingState::Tracked);
  Frames(3);
  EXPECT_EQ(Toggles()->ShowingCells(), cells);

  // Turned away to the left: the left arrow with the magic's place, no shutter ring, no toggles.
  _directions->effect = SignageDirection::Left;
  Status()->OnTick();
  EXPECT_THAT(Tracking(), ElementsAre(In("Tracking"), In("Tracking/Left"),
                                      In("Bottom/FilterControl"), In("Bottom/LocationTag")));
  _directions->effect = SignageDirection::Right;
  Status()->OnTick();
  EXPECT_THAT(Tracking(), ElementsAre(In("Tracking"), In("Tracking/Right"),
                                      In("Bottom/FilterControl"), In("Bottom/LocationTag")));

  // Ahead again, the toggles are made anew, once.
  _directions->effect = SignageDirection::Forward;
  Status()->OnTick();
  ASSERT_EQ(Toggles()->ShowingCells().size(), 2u);
  EXPECT_NE(Toggles()->ShowingCells(), cells);
  const auto again = Toggles()->ShowingCells();
  Report(ArEffectState::Visible);
  EXPECT_EQ(Toggles()->ShowingCells(), again);

  // A magic without a choice of effects has none.
  Status()->ReportFilterChange("lanterns");
  Frames();
  EXPECT_FALSE(Shown(In("Bottom/EffectToggles")));
}

// Lost with the plaza, a magic that stood ahead leaves nothing of its own over the search: no
// toggles, no brightness slider, no sound toast. Found again, they come back.
TEST_F(MagicLensViewTest, LosingThePlazaLeavesOnlyTheSearch) {
  OpenAndChoose();
  const auto magic = [&] {
    return ShownOf({In("Bottom/EffectToggles"), In("Brightness"), In("SoundToast")});
  };
  Report(ArTrackingState::Tracked);
  EXPECT_THAT(magic(), ElementsAre(In("Bottom/EffectToggles"), In("Brightness"), In("SoundToast")));

  for (const ArTrackingState lost : {ArTrackingState::Scanning, ArTrackingState::Paused}) {
    SCOPED_TRACE(Format("{0}", lost));
    Report(lost);
    Frames(2);
    EXPECT_THAT(Tracking(), ElementsAre("Background", In("Hints"), In("Scanning"),
                                        In("Bottom/FilterControl"), In("Bottom/LocationTag")));
    EXPECT_THAT(magic(), IsEmpty());

    Report(ArTrackingState::Tracked);
    EXPECT_THAT(magic(),
                ElementsAre(In("Bottom/EffectToggles"), In("Brightness"), In("SoundToast")));
  }
}

// The select-lens event is sent once for each choice of a magic, however often the effect shows
// and hides or is loaded again.
TEST_F(MagicLensViewTest, TheSelectLensEventIsSentOncePerChoice) {
  const auto selections = [&] {
    return std::count_if(_analytics->names.begin(), _analytics->names.end(),
                         [](const std::string& name) { return name.starts_with("magic_select"); });
  };
  OpenAndChoose();
  EXPECT_THAT(_analytics->names, Contains("magic_select_Comet"));
  EXPECT_EQ(selections(), 1);
  Report(ArTrackingState::Tracked);
  Report(ArTrackingState::Scanning);
  Report(ArTrackingState::Tracked);
  // As a switch to the model already tracked reports it.
  Report(ArEffectState::Loading);
  Report(ArEffectState::Ready);
  EXPECT_EQ(selections(), 1);

  // Back to the choice, and the same magic chosen again: a second selection.
  Tap(In("Top/Utility/BackButton"));
  Frames(2);
  Report(SystemState::Active);
  Await(Ui()->CloseTopPanel());
  Frames(2);
  Report(ArTrackingState::Tracked);
  EXPECT_EQ(selections(), 2);

  // Another magic: its own event, once.
  Status()->ReportFilterChange("lanterns");
  Report(ArEffectState::Hidden);
  Report(ArEffectState::Visible);
  EXPECT_EQ(selections(), 3);
  EXPECT_THAT(_analytics->names, Contains("magic_select_Lanterns"));
}

// A visitor who finds the plaza facing away from the magic, with the direction already known
// before the search ended, gets the arrow towards it, however the effect's state then changes.
TEST_F(MagicLensViewTest, FoundFacingAwayTheArrowPointsToTheMagic) {
  _directions->effect = SignageDirection::Right;
  OpenAndChoose();
  Status()->OnTick();
  Report(ArTrackingState::Tracked);
  EXPECT_EQ(Status()->CurrentStatus()->EffectState, ArEffectState::Visible);
  EXPECT_THAT(Tracking(), ElementsAre(In("Tracking"), In("Tracking/Right"),
                                      In("Bottom/FilterControl"), In("Bottom/LocationTag")));
  Report(ArEffectState::Hidden);
  Report(ArEffectState::Visible);
  EXPECT_THAT(Tracking(), ElementsAre(In("Tracking"), In("Tracking/Right"),
                                      In("Bottom/FilterControl"), In("Bottom/LocationTag")));
}

TEST_F(MagicLensViewTest, TheScanTipTheFailureAndTryAgainFollowTheTimers) {
  OpenAndChoose();
  Wait(Seconds(2.2));
  EXPECT_FALSE(Shown(In("Hints/Searching")));
  EXPECT_TRUE(Shown(In("Hints/Tip")));
  Wait(Seconds(2));
  EXPECT_TRUE(Shown(In("ScanFailure")));
  EXPECT_FALSE(Shown(In("Scanning")));

  // The day-or-night switch shows its state and makes the night model the tracked area, whose
  // magics and exposure the view loads.
  At<Toggle>(In("ScanFailure/Card/DayNight"))->SetIsOn(false);
  Frames(3);
  EXPECT_FALSE(Shown(In("ScanFailure/Card/DayNight/Day")));
  EXPECT_TRUE(Shown(In("ScanFailure/Card/DayNight/Night")));
  EXPECT_EQ(TrackingService()->GetCurrentAreaTarget()->AreaTargetModel()->TargetName, "PlazaNight");
  EXPECT_FLOAT_EQ(_exposure->value, 1.5F);

  // Try again: the search again, from the start of both timers.
  Tap(In("ScanFailure/Card/TryAgain"));
  EXPECT_FALSE(Shown(In("ScanFailure")));
  EXPECT_TRUE(Shown(In("Hints/Searching")));
  EXPECT_FALSE(Shown(In("Hints/Tip")));
  Wait(Seconds(1.5));
  EXPECT_FALSE(Shown(In("Hints/Tip")));
  Wait(Seconds(1));
  EXPECT_TRUE(Shown(In("Hints/Tip")));

  // How-to-find opens the introduction without pausing the search.
  Tap(In("ScanFailure/Card/HowToFind"));
  Frames(2);
  EXPECT_EQ(Ui()->CurrentPanel()->Id(), "Intro");
  EXPECT_EQ(Status()->CurrentStatus()->TrackingState, ArTrackingState::Scanning);
}

// By night the switch stands at night: each tap goes to the other model and back.
TEST_F(MagicLensViewTest, ByNightTheSwitchGoesToDayAndBackToNight) {
  _sun->night = true;
  OpenAndChoose();
  Wait(Seconds(4.2));
  ASSERT_TRUE(Shown(In("ScanFailure")));
  const auto toggle = At<Toggle>(In("ScanFailure/Card/DayNight"));
  const auto model = [&] {
    return *TrackingService()->GetCurrentAreaTarget()->AreaTargetModel()->TargetName;
  };
  const auto shows = [&] {
    return ShownOf({In("ScanFailure/Card/DayNight/Day"), In("ScanFailure/Card/DayNight/Night")});
  };
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_THAT(shows(), ElementsAre(In("ScanFailure/Card/DayNight/Night")));
  EXPECT_EQ(model(), "PlazaNight");
  for (const bool day : {true, false, true, false}) {
    toggle->SetIsOn(!toggle->IsOn());
    Frames(3);
    EXPECT_THAT(shows(), ElementsAre(In(day ? "ScanFailure/Card/DayNight/Day"
                                            : "ScanFailure/Card/DayNight/Night")));
    EXPECT_EQ(model(), day ? "Plaza" : "PlazaNight");
  }
}

TEST_F(MagicLensViewTest, TheInformationSheetOpensHidesTheEffectAndClosesByDragOrButton) {
  OpenAndChoose();
  Report(ArTrackingState::Tracked);
  Report(ArEffectState::Visible);
  _analytics->names.clear();

  Tap(In("Bottom/LocationTag"));
  Wait(Seconds(0.5));
  EXPECT_TRUE(Shown(kDeck));
  EXPECT_TRUE(_container->Resolve<LensViewStateHandler>()->IsShowingHalfDeck);
  EXPECT_EQ(Status()->CurrentStatus()->EffectState, ArEffectState::Hidden);
  EXPECT_FLOAT_EQ(At<RectTransform>(kDeck)->AnchoredPosition().y, 0);
  EXPECT_EQ(At<Text>("InfoHalfDeck/Body/Description")->GetText(), "A comet crosses the plaza.");
  EXPECT_EQ(At<Text>("InfoHalfDeck/Location")->GetText(), "By the fountain");
  EXPECT_THAT(Tracking(),
              ElementsAre(In("Bottom/FilterControl"), In("Bottom/FilterControl/CaptureCircle"),
                          In("Brightness"), In("Top/CameraControls")));
  EXPECT_THAT(_analytics->names,
              ElementsAre("magic_info_Comet", "magic_info_Comet", "magic_more_info_Comet"));

  // A drag that ends above the threshold snaps back open; at it, the sheet closes.
  const auto sheet = At<RectTransform>(kDeck);
  const auto trigger = At<EventTrigger>(kDeck);
  sheet->SetAnchoredPosition({0, -100});
  trigger->entries[0].calls.Raise(PointerEvent{});
  Wait(Seconds(0.5));
  EXPECT_TRUE(Shown(kDeck));
  EXPECT_FLOAT_EQ(sheet->AnchoredPosition().y, 0);
  sheet->SetAnchoredPosition({0, -150});
  trigger->entries[0].calls.Raise(PointerEvent{});
  Wait(Seconds(0.5));
  EXPECT_FALSE(Shown(kDeck));
  EXPECT_FALSE(_container->Resolve<LensViewStateHandler>()->IsShowingHalfDeck);
  // Closed, the tracked view is back.
  EXPECT_TRUE(Shown(In("Bottom/EffectToggles")));

  // The close button closes an open sheet.
  Tap(In("Bottom/LocationTag"));
  Wait(Seconds(0.5));
  Tap("InfoHalfDeck/CloseButton");
  Wait(Seconds(0.5));
  EXPECT_FALSE(Shown(kDeck));
}

// The view closes the sheet once it has loaded; a sheet opened while that slide still runs stays
// open when the slide ends.
TEST_F(MagicLensViewTest, ASheetOpenedAtOnceStaysOpen) {
  Open();
  Report(SystemState::Active);
  Await(Ui()->CloseTopPanel());
  Tap(In("Bottom/LocationTag"));
  Wait(Seconds(0.5));
  EXPECT_TRUE(Shown(kDeck));
  EXPECT_FLOAT_EQ(At<RectTransform>(kDeck)->AnchoredPosition().y, 0);
}

TEST_F(MagicLensViewTest, AnActivatedEffectShowsItsPlayPeriodOnlyWhileTracked) {
  OpenAndChoose();
  const auto effect =
      Build(R"j({"name": "CometBlue(Clone)", "ArEffectDirector": {"_playableDirector": "."},
                                 "TimelineDirector": {"playOnAwake": false}})j");
  const auto director = effect->GetComponent<ArEffectDirector>();
  const auto& bus = _container->Resolve<IUiSignalBus>();
  const auto ring = At<RududAvurInvokePeriodIndicator>(In("Bottom/FilterControl/PlayPeriod"));

  bus->FireOnActivateEffectSignal(director);
  EXPECT_FALSE(ring->Owner().IsActiveSelf());

  Report(ArTrackingState::Tracked);
  bus->FireOnActivateEffectSignal(director);
  EXPECT_TRUE(ring->Owner().IsActiveSelf());
  EXPECT_FLOAT_EQ(ring->FillTime() + ring->EmptyTime(), 3);

  // Lost, the ring goes.
  Report(ArEffectState::Visible);
  _directions->effect = SignageDirection::Left;
  Report(ArEffectState::Hidden);
  EXPECT_FALSE(ring->Owner().IsActiveSelf());
}

TEST_F(MagicLensViewTest, RecordingShowsItsTimerAndComingBackStopsIt) {
  OpenAndChoose();
  Report(ArTrackingState::Tracked);
  Await(_recorder->StartRecording());
  EXPECT_TRUE(Shown(In("RecordingTop")));
  EXPECT_TRUE(Shown(In("Bottom/RecordingButtons")));
  EXPECT_FALSE(Shown(In("Top/Utility")));
  EXPECT_THAT(_analytics->names, Contains("magic_video_Comet"));

  // While it records, losing the area brings the backdrop back.
  _recorder->time = 61.9F;
  Report(ArTrackingState::Scanning);
  Frames();
  EXPECT_EQ(At<Text>(In("RecordingTop/Time"))->GetText(), "1:01");
  EXPECT_TRUE(Shown("Background"));

  // Back from the introduction: scanning, the search, and the recording stopped.
  Tap(In("Top/Utility/HelpButton"));
  Frames(2);
  EXPECT_EQ(Status()->CurrentStatus()->TrackingState, ArTrackingState::Paused);
  Await(Ui()->CloseTopPanel());
  Frames();
  EXPECT_EQ(Status()->CurrentStatus()->TrackingState, ArTrackingState::Scanning);
  EXPECT_EQ(_recorder->stops, 1);
  EXPECT_FALSE(Shown(In("RecordingTop")));
  EXPECT_TRUE(Shown(In("Hints/Searching")));
  EXPECT_THAT(_analytics->names, Contains("magic_video_done_Comet"));
}

// Whatever the view follows while it records, turning or losing the plaza, the timer and the stop
// button stay until the recording stops, in place of the lenses.
TEST_F(MagicLensViewTest, TheTimerAndTheStopButtonStayWhileRecording) {
  OpenAndChoose();
  Report(ArTrackingState::Tracked);
  Await(_recorder->StartRecording());
  const auto recordingShown = [&] {
    return Shown(In("RecordingTop")) && Shown(In("Bottom/RecordingButtons"));
  };
  _directions->effect = SignageDirection::Left;
  Status()->OnTick();
  EXPECT_TRUE(recordingShown());
  _directions->effect = SignageDirection::Forward;
  Status()->OnTick();
  EXPECT_TRUE(recordingShown());
  Report(ArTrackingState::Scanning);
  Frames();
  EXPECT_TRUE(recordingShown());
  EXPECT_TRUE(Shown("Background"));
  // The stop button stands where the lenses would: they come back with the next view.
  EXPECT_FALSE(Shown(In("Bottom/FilterControl")));

  Tap(In("Bottom/RecordingButtons/StopButton"));
  EXPECT_EQ(_recorder->stops, 1);
  EXPECT_FALSE(Shown(In("RecordingTop")));
  EXPECT_FALSE(Shown(In("Bottom/RecordingButtons")));
}

TEST_F(MagicLensViewTest, ALensWithoutSoundMutesWhateverTheVisitorChose) {
  OpenAndChoose();
  const auto settings = _container->Resolve<UserSettingService>();
  const auto mixer = Resources().Load<AudioMixer>("Audio/Test");
  const auto muted = [&] {
    _container->Tick();
    return mixer->GetFloat("SFXVolume") == SoundManager::MinDB;
  };
  if (!settings->IsAudioOn()) settings->ToggleAudioSetting();
  EXPECT_FALSE(muted());

  // The lanterns have no sound: turning the sound on again leaves it muted, and the switch's
  // analytics still fire.
  Status()->ReportFilterChange("lanterns");
  settings->ToggleAudioSetting();
  _analytics->names.clear();
  settings->ToggleAudioSetting();
  EXPECT_TRUE(settings->IsAudioOn());
  EXPECT_TRUE(muted());
  EXPECT_THAT(_analytics->names, ElementsAre("magic_sound_on"));
}

TEST_F(MagicLensViewTest, AnAreaWithoutSoundLeavesTheMuteAsItIsWhicheverWayTheSwitchGoes) {
  std::string magics(kMagics);
  const std::string day = R"("DefaultExposure": 0.5,)";
  magics.replace(magics.find(day), day.size(), day + R"( "NoAudio": true,)");
  _configs->Set<RududAvurSettingDataRepositoryModel>(magics);
  OpenAndChoose();
  const auto settings = _container->Resolve<UserSettingService>();
  const auto mixer = Resources().Load<AudioMixer>("Audio/Test");
  const auto muted = [&] {
    _container->Tick();
    return mixer->GetFloat("SFXVolume") == SoundManager::MinDB;
  };
  // The comet has sound, but the area has none: the switch moves, the mixer does not.
  const bool before = muted();
  _analytics->names.clear();
  settings->ToggleAudioSetting();
  EXPECT_EQ(muted(), before);
  settings->ToggleAudioSetting();
  EXPECT_EQ(muted(), before);
  EXPECT_EQ(_analytics->names.size(), 2u) << "the switch's analytics still fire";
}

// The centred lens is the shutter: a photo, or in video mode a recording, each with its lens's
// events and the exposure it was taken at.
TEST_F(MagicLensViewTest, TheCentredLensShootsInTheChosenModeAndReportsTheCapture) {
  OpenAndChoose();
  Report(ArTrackingState::Tracked);
  _analytics->names.clear();
  const std::string shutter = In("Bottom/FilterControl/Magics/Viewport/Content/comet");

  Tap(shutter);
  EXPECT_EQ(_shots->taken, 1);
  EXPECT_EQ(_recorder->starts, 0);
  EXPECT_THAT(_analytics->names,
              ElementsAre("magic_photo_Comet", "magic_photo_done_Comet", "magic_exposure_0.5"));

  _analytics->names.clear();
  At<Toggle>(In("Bottom/CameraToggle/VideoToggle"))->SetIsOn(true);
  Tap(shutter);
  EXPECT_EQ(_shots->taken, 1);
  EXPECT_EQ(_recorder->starts, 1);
  EXPECT_THAT(_analytics->names, ElementsAre("magic_video_Comet", "magic_exposure_0.5"));
}

// Back to the magics with the sheet open takes the sheet away; chosen again, the view is not held
// as if the sheet were still up.
TEST_F(MagicLensViewTest, BackToTheMagicsWithTheSheetOpenClosesIt) {
  OpenAndChoose();
  Report(ArTrackingState::Tracked);
  Tap(In("Bottom/LocationTag"));
  Wait(Seconds(0.5));
  ASSERT_TRUE(Shown(kDeck));
  Tap(In("Top/Utility/BackButton"));
  Frames(2);
  EXPECT_FALSE(Shown(kDeck));
  EXPECT_FALSE(_container->Resolve<LensViewStateHandler>()->IsShowingHalfDeck);

  Report(SystemState::Active);
  Await(Ui()->CloseTopPanel());
  Frames(2);
  Report(ArTrackingState::Tracked);
  EXPECT_TRUE(Shown(In("Bottom/CameraToggle")));
  Tap(In("Bottom/FilterControl/Magics/Viewport/Content/comet"));
  EXPECT_EQ(_shots->taken, 1);
  EXPECT_FALSE(Shown(kDeck));
}

TEST_F(MagicLensViewTest, BackingOutWhileTheSettingsLoadEndsTheSetUpQuietly) {
  BackOutWhileTheSettingsLoad([this] { Open(); });
}

// A tap on the picture focuses there and shows the frame where the finger was; a second tap moves
// it, and it stays its time after the last tap.
TEST_F(MagicLensViewTest, TheFocusFrameFollowsTheLastTapAndStaysItsTimeAfterIt) {
  OpenAndChoose();
  const auto frame = At<RectTransform>("FocusFrame");
  const Vec2 pixels = _container->Resolve<ICameraProvider>()->Camera()->PixelSize();
  const Vec2 size = _lens->Owner().GetComponent<RectTransform>()->GetRect().Size();
  const auto tapAt = [&](Vec2 fraction) {
    AppWide<Input>().Touch(0, TouchPhase::Began, fraction * pixels);
    AppWide<Input>().Touch(0, TouchPhase::Ended, fraction * pixels);
    Frames();
    Tap("TapArea");
  };

  tapAt({0.25F, 0.75F});
  EXPECT_TRUE(Shown("FocusFrame"));
  EXPECT_EQ(frame->AnchoredPosition(), size * Vec2(-0.25F, 0.25F));
  Wait(Seconds(0.8));
  tapAt({0.5F, 0.5F});
  EXPECT_EQ(frame->AnchoredPosition(), Vec2(0));
  // The first tap's time is over, the second's is not.
  Wait(Seconds(0.8));
  EXPECT_TRUE(Shown("FocusFrame"));
  Wait(Seconds(0.6));
  EXPECT_FALSE(Shown("FocusFrame"));

  // Leaving while it shows takes its timer along.
  tapAt({0.5F, 0.5F});
  Await(Ui()->DestroyAllPanels());
  Wait(Seconds(1.5));
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST(AreaLensViewTables, TheTimerShowsMinutesAndSeconds) {
  for (const auto& [seconds, text] :
       {std::pair(0.0F, "0:00"), {59.5F, "0:59"}, {60.0F, "1:00"}, {600.0F, "10:00"}}) {
    EXPECT_EQ(AreaLensView::RecordingTimeText(seconds), text) << seconds;
  }
}

TEST(AreaLensViewTables, PlayPeriodsAreByEffectNameAndTheFirstOfTwoNamesWins) {
  const auto settings = FromJson<RududAvurSettingDataRepositoryModel>(R"({"ArFilters": {
    "a": {"ArEffects": [{"EffectPath": "Magics/Spark.prefab", "InvokeTimeSpend": 2},
                        {"EffectPath": "NoPeriod.prefab"},
                        {"EffectPath": "", "InvokeTimeSpend": 4}]},
    "b": {"ArEffects": [{"EffectPath": "Other/Spark.prefab", "InvokeTimeSpend": 5},
                        {"EffectPath": "Rain", "InvokeTimeSpend": 1}]}}})");
  EXPECT_EQ(AreaLensView::InvokeTimeSpends(settings),
            (std::map<std::string, float>{{"Rain", 1}, {"Spark", 2}}));
}

}  // namespace
}  // namespace miravo::testing
