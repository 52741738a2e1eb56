/*
 * Opens the lens view in a container filled with test doubles and checks which widgets show as
 * tracking, framing and capture change. The fixture writes the templates and binds the services,
 * then a test adjusts the doubles, calls Start and then Open, and feeds in states, framing errors
 * and raised button events. The view and the tests meet in shared services: a status or framing
 * error reported to a resolved service reaches the open panel. Most lookups go through the current
 * panel, so they read the lens view while it is the one on top.
 */
#include "ar/camera/CameraRigInstance.h"
#include "ar/direction/LegacyEffectDirectionProvider.h"
#include "ar/editions/IGameManager.h"
#include "ar/filters/LensViewFilterProvider.h"
#include "ar/imagetarget/ImageTargetArService.h"
#include "ar/session/ArEngineLifecycle.h"
#include "ar/state/ArStatusManager.h"
#include "content/config/ConfigSchema.h"
#include "content/config/IConfigLoader.h"
#include "hostbridge/analytics/IAAManager.h"
#include "lensview/LensViewComponents.h"
#include "lensview/LensViewDoubles.h"
#include "lensview/capture/IScreenShotService.h"
#include "lensview/capture/IVideoRecordService.h"
#include "lensview/carousel/FilterCellController.h"
#include "lensview/carousel/FilterController.h"
#include "lensview/image/LensViewUIPanelV2.h"
#include "lensview/signals/CameraStateHandler.h"
#include "lensview/signals/UIStateService.h"
#include "platform/render/RenderComponents.h"
#include "platform/widgets/controls/Carousel.h"
#include "platform/widgets/controls/Toggle.h"
#include "platform/widgets/graphics/Image.h"
#include "platform/widgets/text/Text.h"
#include "shell/ShellComponents.h"
#include "shell/objects/SubSceneObjectManager.h"
#include "shell/records/UpdatableRepository.h"
#include "shell/records/UserRecords.h"
#include "shell/usersettings/UserSettingService.h"
#include "ui/UiTest.h"

namespace miravo {
namespace {

/// Every lens holds but those named.
struct NamingPorta : Service<IPorta> {
  // Reads the lens's Id from the config itself. The cast is to a reference, so a config of any
  // other type throws std::bad_cast instead of counting as valid or failing.
  Task<bool> IsValid(Ref<Container>, Ref<IPortaConfig> config) override {
    return TaskOf(!failing.contains(*dynamic_cast<ImageTargetArFilterJsonModel&>(*config).Id));
  }
  // This overload does not look at `failing`, so naming a lens there affects only the check that
  // is given a container.
  Task<bool> IsValid(Ref<IPortaConfig>) override { return TaskOf(true); }
  // Lens ids, not filter names. The set is read at each check, so a test can replace it between
  // two openings and get other cells the second time.
  std::set<std::string> failing;
};

// Stays active whatever is reported, so no test here sees a change of system state.
struct ActiveState : Service<ISystemStateManager> {
  SystemState CurrentState() const override { return SystemState::Active; }
  SystemState PreviousState() const override { return SystemState::Active; }
  void ReportSystemStateChange(SystemState) override {}
};

/// The lens view, with each widget that it drives, over a carousel of 100-pixel cells.
constexpr std::string_view kLensView = R"({"RectTransform": {"size": [400, 800]},
  "LensViewUIPanelV2": {
    "rootRt": ".", "tapAreaBtn": "Tap", "focusFrameRt": "Focus", "topRt": "Top",
    "topImageGroupTrackingRt": "Top/Group", "backBtn": "Top/Back",
    "flashlightBtn": "Top/Group/Torch", "audioBtn": "Top/Group/Audio", "helpBtn": "Top/Group/Help",
    "recordingTopGroupRt": "RecordingTop", "recordingTimeText": "RecordingTop/Time",
    "recordingButtonGroupRt": "RecordingButtons", "recordingStopBtn": "RecordingButtons/Stop",
    "recordingClockImage": "RecordingButtons/Clock", "warningRt": "Warning",
    "warningImage": "Warning/Icon", "warningText": "Warning/Text",
    "instructionGroupRt": "Instruction", "instructionImage": "Instruction/Marker",
    "instructionText": "Instruction/Tip", "instructionLocationButtonGroupRt": "Instruction/Where",
    "instructionLocationBtn": "Instruction/Where/Button",
    "filterController": "Filters/Lenses", "filterControlRt": "Filters",
    "cameraToggleRt": "Modes", "captureToggle": "Modes/Photo", "recordingToggle": "Modes/Video",
    "cameraCaptureCircleRt": "Filters/Ring",
    "_selectLensAaTrackingValues": [{"trackType": "Event", "name": "select_{0}"}],
    "_capturePhotoAaTrackingValues": [{"trackType": "Event", "name": "photo_{0}"}],
    "_captureVideoAaTrackingValues": [{"trackType": "Event", "name": "video_{0}"}]},
  "children": [
    {"name": "Tap", "Button": {}},
    {"name": "Focus", "RectTransform": {"anchor": "Center", "size": [40, 40]}},
    {"name": "Top", "RectTransform": {}, "children": [
      {"name": "Back", "Button": {}},
      {"name": "Group", "RectTransform": {}, "children": [
        {"name": "Torch", "Button": {}, "children": [{"name": "On"}, {"name": "Off"}]},
        {"name": "Audio", "Button": {}, "children": [{"name": "On"}, {"name": "Off"}]},
        {"name": "Help", "Button": {}}]}]},
    {"name": "RecordingTop", "RectTransform": {}, "children": [{"name": "Time", "Text": {}}]},
    {"name": "RecordingButtons", "RectTransform": {}, "children": [
      {"name": "Stop", "Button": {}}, {"name": "Clock", "Image": {"type": "Filled"}}]},
    {"name": "Warning", "RectTransform": {}, "children": [
      {"name": "Icon", "Image": {}}, {"name": "Text", "Text": {}}]},
    {"name": "Instruction", "RectTransform": {}, "children": [
      {"name": "Marker", "Image": {}}, {"name": "Tip", "Text": {}},
      {"name": "Where", "RectTransform": {}, "children": [{"name": "Button", "Button": {}}]}]},
    {"name": "Filters", "RectTransform": {}, "children": [
      {"name": "Lenses", "RectTransform": {"size": [300, 100]},
       "ScrollView": {"content": "Viewport/Content", "horizontal": true, "vertical": false},
       "Carousel": {"previousButton": "../Previous", "nextButton": "../Next"},
       "FilterController": {"_filterCellTemplate": "Ui/Cell.prefab"},
       "children": [{"name": "Viewport", "RectTransform": {}, "children": [
         {"name": "Content", "RectTransform": {}}]}]},
      {"name": "Previous", "Button": {}}, {"name": "Next", "Button": {}},
      {"name": "Ring", "RectTransform": {}}]},
    {"name": "Modes", "RectTransform": {}, "children": [
      {"name": "Photo", "Toggle": {"isOn": true}}, {"name": "Video", "Toggle": {}}]}]})";

// The cell's controller and its Button both sit on the root, which is where the fixture's Tap
// looks for the Button.
constexpr std::string_view kCell = R"({"RectTransform": {"size": [100, 100]}, "Image": {},
  "Button": {}, "FilterCellController": {}})";

/// Three posters; the second has its place on the map.
constexpr std::string_view kLenses = R"({"ArFilters": [
  {"Id": "lumi", "FilterName": "Lumi", "InstructionTipKey": "TIP_LUMI"},
  {"Id": "lanterns", "FilterName": "Lanterns", "InstructionTipKey": "TIP_LANTERNS",
   "MapDetail": {"EnableLocationInstruction": true}},
  {"Id": "fireworks", "FilterName": "Fireworks", "InstructionTipKey": "TIP_FIREWORKS"}],
  "ARVideoMaxAngle": 60, "ARVideoMinDistance": 0.5})";

// Prefix and mapping join into a template's path: LENS_VIEW_PAGE gives "Ui/" and "Lens", matching
// the Ui/Lens.prefab that the fixture writes. A page added here needs its template written there
// too.
constexpr std::string_view kLensStorybook = R"({
  "ResourcesDbModel": {"ResourceDownloadCanvasPath": "Init/AppInit"},
  "UiModel": {"Prefix": "Ui/", "PrefabMapping": {"LENS_VIEW_PAGE": "Lens",
    "INTRODUCTION_PAGE": "Intro", "FILTER_LOCATION_MAP_PAGE": "Map"}},
  "PreDownloadUiModel": {"Prefix": "Pre/", "PrefabMapping": {}}})";

class LensViewTest : public UiTest {
 protected:
  // Registers the component types first, since the JSON built and loaded afterwards names
  // components by type. The fields below are already initialised when this body runs, so it can
  // fill and bind them.
  LensViewTest() : UiTest(kLensStorybook) {
    RegisterRenderComponents();
    RegisterShellComponents();
    RegisterLensViewComponents();
    Build(R"({"name": "CameraRig", "CameraRigInstance": {"ARCamera": "ARCamera"},
              "children": [{"name": "ARCamera", "Camera": {"isMain": true}}]})");
    WriteFile("Ui/Lens.prefab", kLensView);
    WriteFile("Ui/Cell.prefab", kCell);
    WritePanel("Intro");
    WritePanel("Map");
    // All three lenses are configured for every test; a test takes one out through
    // `_porta->failing`, not by changing this list.
    _configs->Set<ImageTrackingArFilterRepositorySettingDataModel>(std::string(kLenses));
    SetVideoRecording(true);

    // Doubles that a test adjusts or reads are bound as instances the fixture also holds, so a
    // count such as `_shots->taken` is the one the view's own calls raise. The real services bound
    // with AsInterfacesAndSelf can be resolved by their concrete type in tests while other code
    // asks for an interface.
    Container& c = *_container;
    c.BindInstance<IConfigLoader>(_configs);
    c.BindInstance<IPorta>(_porta);
    c.Bind<LegacyEffectDirectionProvider>().AsInterfacesAndSelf();
    // Made in place and not kept in a field, since no test has to reach it; the two held records
    // below are bound the same way.
    c.BindInstance<ISystemStateManager>(Make<ActiveState>());
    c.BindInstance<IScreenShotService>(_shots);
    c.BindInstance<IVideoRecordService>(_recorder);
    c.BindInstance<IGameManager>(_edition);
    c.BindInstance<IAAManager>(_analytics);
    c.BindInstance<IUpdatableRepository<UserInfoModel>>(Make<HeldRecord<UserInfoModel>>());
    c.BindInstance<IUpdatableRepository<StoryInfoModel>>(Make<HeldRecord<StoryInfoModel>>());
    c.Bind<ArStatusManager>().AsInterfacesAndSelf();
    c.Bind<LensViewFilterProvider>();
    c.Bind<ArEngineLifecycle>().AsInterfacesAndSelf();
    c.Bind<SubSceneObjectManager>();
    c.Bind<ImageTargetArService>().AsInterfacesAndSelf();
    c.Bind<UserSettingService>().AsInterfacesAndSelf();
    c.Bind<CameraStateHandler>();
    c.Bind<UIStateService>();
  }

  // Stores the setting anew at each call, so a test can override the `true` from the constructor;
  // the one that does so calls it before Start. The doubled braces are literal ones for Format:
  // `false` gives {"VideoRecordSetting": {"EnableVideoRecording": false}}.
  void SetVideoRecording(bool enabled) {
    _configs->Set<LensViewSettingDataModel>(
        Format(R"({{"VideoRecordSetting": {{"EnableVideoRecording": {0}}}}})",
               enabled ? "true" : "false"));
  }

  // Waits for the panel to be shown and then runs three frames, so the checks see the view after
  // those updates and not at the moment ShowPanel completes. It serves for the first opening and
  // for later ones after the panel was closed.
  Ref<LensViewUIPanelV2> Open() {
    Await(Ui()->ShowPanel(UiPanelType::LENS_VIEW_PAGE));
    RunFrames(3);
    return Ui()->CurrentPanel().As<LensViewUIPanelV2>();
  }

  // The path starts at the root of whichever panel is current. While the map or the help is on
  // top, a lens view path is looked up in that panel instead. The result of Find is used
  // unchecked, so the path must exist.
  template <class T>
  Ref<T> At(std::string_view path) {
    return Ui()->CurrentPanel()->Owner().Find(path)->GetComponent<T>();
  }
  // Reads the object's own active flag, not that of its parents: a child can count as shown
  // although its parent is hidden.
  bool Shown(std::string_view path) {
    return Ui()->CurrentPanel()->Owner().Find(path)->IsActiveSelf();
  }
  /// Which of the state table's groups show, in its order.
  std::vector<std::string> ShownGroups() {
    std::vector<std::string> shown;
    // ElementsAre compares in order, so the expected lists must follow this one. "Filters/Ring"
    // therefore comes after "Modes", although it is a child of "Filters".
    for (const char* group : {"Focus", "Top", "Top/Group", "RecordingTop", "RecordingButtons",
                              "Warning", "Instruction", "Filters", "Modes", "Filters/Ring"}) {
      if (Shown(group)) shown.emplace_back(group);
    }
    return shown;
  }

  // Resolves at each call and gets the same object the view works with; the tests rely on this
  // when they report a state here and then look at the widgets.
  Ref<ArStatusManager> Status() const { return _container->Resolve<ArStatusManager>(); }
  Ref<ImageTargetArService> Framing() const { return _container->Resolve<ImageTargetArService>(); }
  Ref<FilterController> Lenses() { return At<FilterController>("Filters/Lenses"); }
  // Raises the click event on the cell's button directly, with no touch involved, so it works for
  // a hidden cell and does not move the carousel by itself. The argument is a lens id; `at` throws
  // if that lens has no cell.
  void Tap(std::string_view lens) {
    Lenses()->Cells().at(std::string(lens))->Owner().GetComponent<Button>()->OnClick.Raise();
  }
  void Report(ArTrackingState state) { Status()->ReportTrackingStateChange(state); }

  // These doubles are created before the constructor's body runs, which is what lets that body
  // bind them.
  Ref<TextConfigs> _configs = Make<TextConfigs>();
  Ref<NamingPorta> _porta = Make<NamingPorta>();
  Ref<Shots> _shots = Make<Shots>();
  Ref<Recorder> _recorder = Make<Recorder>();
  Ref<Edition> _edition = Make<Edition>();
  Ref<Analytics> _analytics = Make<Analytics>();
};

// The failing lens is named before the view opens, because the cells are made on opening. With
// fireworks out, lumi and lanterns remain, at carousel positions 0 and 1.
TEST_F(LensViewTest, OpensOnTheFirstValidLensWithItsInstructionAndOneCellPerValidLens) {
  _porta->failing = {"fireworks"};
  _texts->texts = {{"TIP_LUMI", "Find the owl"}, {"TIP_LANTERNS", "Find the lanterns"}};
  Start();
  const auto view = Open();
  ASSERT_TRUE(view);
  EXPECT_EQ(Status()->CurrentStatus()->SelectedFilterId, "lumi");
  // Opening selects the first lens without a tap and reports it once. The {0} in the tracking name
  // takes the FilterName, "Lumi", not the id "lumi".
  EXPECT_THAT(_analytics->names, ElementsAre("select_Lumi"));
  EXPECT_EQ(Lenses()->Cells().size(), 2u);
  // The tip is the text stored under the lens's InstructionTipKey, here TIP_LUMI.
  EXPECT_EQ(At<Text>("Instruction/Tip")->GetText(), "Find the owl");
  // The location button depends on the lens: lumi has no MapDetail, while lanterns has one with
  // EnableLocationInstruction set, so the group appears once lanterns is selected.
  EXPECT_FALSE(Shown("Instruction/Where"));
  // Before any tracking report, the view shows the same groups as it does for Scanning.
  EXPECT_THAT(ShownGroups(), ElementsAre("Top", "Top/Group", "Instruction", "Filters"));
  // At the first lens only the next arrow shows.
  EXPECT_FALSE(Shown("Filters/Previous"));
  EXPECT_TRUE(Shown("Filters/Next"));

  // Centring the second lens selects it; at the last lens only the previous arrow shows.
  Lenses()->Owner().GetComponent<Carousel>()->OnPanelCentered.Raise(1, 0);
  // The event was raised by hand with 1, the position of lanterns; the frames let the selection
  // reach the widgets before they are checked.
  RunFrames();
  EXPECT_EQ(Status()->CurrentStatus()->SelectedFilterId, "lanterns");
  EXPECT_EQ(At<Text>("Instruction/Tip")->GetText(), "Find the lanterns");
  EXPECT_TRUE(Shown("Instruction/Where"));
  EXPECT_TRUE(Shown("Filters/Previous"));
  EXPECT_FALSE(Shown("Filters/Next"));
  // The whole list is compared, so a selection reported twice, on opening or on centring, would
  // fail here.
  EXPECT_THAT(_analytics->names, ElementsAre("select_Lumi", "select_Lanterns"));

  // Opening again makes the cells anew, from the lenses that hold then.
  Await(Ui()->CloseTopPanel());
  // Replaces the set, so fireworks holds again and lumi does not. The panel is closed at this
  // point, and the change counts from the next opening.
  _porta->failing = {"lumi"};
  Open();
  // Two cells, for lanterns and fireworks. Cells left over from the first opening would raise the
  // count.
  EXPECT_EQ(Lenses()->Cells().size(), 2u);
  EXPECT_TRUE(Lenses()->Cells().contains("fireworks"));
  // The carousel keeps its own count of panels, so it is checked besides the cell map: an old cell
  // still in it would shift the positions that decide the arrows.
  EXPECT_EQ(Lenses()->Owner().GetComponent<Carousel>()->PanelCount(), 2);
  // It opens on the lens it was left on, which is now the first: only the next arrow shows.
  EXPECT_EQ(Status()->CurrentStatus()->SelectedFilterId, "lanterns");
  EXPECT_FALSE(Shown("Filters/Previous"));
  EXPECT_TRUE(Shown("Filters/Next"));

  // With one valid lens there is nowhere to go: neither arrow shows.
  Await(Ui()->CloseTopPanel());
  // Leaves lanterns alone, at a position that is both first and last.
  _porta->failing = {"lumi", "fireworks"};
  Open();
  EXPECT_EQ(Lenses()->Cells().size(), 1u);
  EXPECT_FALSE(Shown("Filters/Previous"));
  EXPECT_FALSE(Shown("Filters/Next"));
}

TEST_F(LensViewTest, TheWidgetsFollowTheTrackingStateAndTheWarningFollowsTheFraming) {
  _texts->texts = {{"WARNING_DISTANCE_SUBTITLE", "Step back"},
                   {"WARNING_ANGLE_SUBTITLE", "Face the poster"}};
  Start();
  Open();
  Report(ArTrackingState::Tracked);
  // Once tracked, the instruction gives way to the mode switch and the ring.
  EXPECT_THAT(ShownGroups(), ElementsAre("Top", "Top/Group", "Filters", "Modes", "Filters/Ring"));

  // Too close shows the warning and hides the ring; turning too far keeps the first text.
  Framing()->InvokeUserFramingError(ImageTargetViewingError::DistanceTooShort);
  EXPECT_TRUE(Shown("Warning"));
  EXPECT_FALSE(Shown("Filters/Ring"));
  EXPECT_EQ(At<Text>("Warning/Text")->GetText(), "Step back");
  Framing()->InvokeUserFramingError(ImageTargetViewingError::AngleTooWide);
  // Both errors have a text of their own, so "Step back" shows that the second error did not
  // replace the first while the warning was up.
  EXPECT_EQ(At<Text>("Warning/Text")->GetText(), "Step back");
  // Reporting None is what ends the warning; it also frees the view to show the text of a later
  // error.
  Framing()->InvokeUserFramingError(ImageTargetViewingError::None);
  EXPECT_FALSE(Shown("Warning"));
  EXPECT_TRUE(Shown("Filters/Ring"));

  // Pausing changes no widget; the preview hides them all; scanning brings the search back.
  Report(ArTrackingState::Paused);
  // The ring was showing just before and is missing from this list: it goes on pausing, while the
  // other four groups stay.
  EXPECT_THAT(ShownGroups(), ElementsAre("Top", "Top/Group", "Filters", "Modes"));
  Report(ArTrackingState::LoadingPreview);
  EXPECT_THAT(ShownGroups(), IsEmpty());
  Report(ArTrackingState::Scanning);
  // The mode switch goes and the instruction returns, the same groups as on opening.
  EXPECT_THAT(ShownGroups(), ElementsAre("Top", "Top/Group", "Instruction", "Filters"));
  // The warning needs a tracked poster.
  Framing()->InvokeUserFramingError(ImageTargetViewingError::AngleTooWide);
  EXPECT_FALSE(Shown("Warning"));
}

// Set before Start, in place of the constructor's `true`. Against the tracked list with recording
// enabled, only "Modes" is missing; the ring stays, since photos can still be taken.
TEST_F(LensViewTest, WithoutVideoRecordingTheModeSwitchNeverShows) {
  SetVideoRecording(false);
  Start();
  Open();
  Report(ArTrackingState::Tracked);
  EXPECT_THAT(ShownGroups(), ElementsAre("Top", "Top/Group", "Filters", "Filters/Ring"));
}

// Opening has already selected lumi, so its cell acts as the shutter as soon as tracking and
// framing allow it. The steps remove one obstacle at a time, and the order matters because the
// counts add up through the test.
TEST_F(LensViewTest, TheSelectedWellFramedTrackedLensIsTheShutter) {
  Start();
  Open();
  // Not tracked, or badly framed: nothing.
  Tap("lumi");
  Report(ArTrackingState::Tracked);
  Framing()->InvokeUserFramingError(ImageTargetViewingError::DistanceTooShort);
  Tap("lumi");
  // Covers both taps above: one before any tracking, one tracked but too close.
  EXPECT_EQ(_shots->taken, 0);
  // Clears the framing error, so that from here on only the choice of lens can hold back a shot.
  Framing()->InvokeUserFramingError(ImageTargetViewingError::None);

  // Another lens is only moved to the middle: the selection stays until the carousel gets there.
  Tap("lanterns");
  EXPECT_EQ(_shots->taken, 0);
  // Tap raises no centring event, so the selection is still lumi, and the next tap on lumi can
  // shoot.
  EXPECT_EQ(Status()->CurrentStatus()->SelectedFilterId, "lumi");

  Tap("lumi");
  EXPECT_EQ(_shots->taken, 1);
  EXPECT_THAT(_analytics->names, Contains("photo_Lumi"));

  // With both toggles on, video wins; one recording for two taps.
  At<Toggle>("Modes/Video")->SetIsOn(true);
  // The photo toggle is on in the template and is not switched off here, so this is the case with
  // both on.
  EXPECT_EQ(_container->Resolve<CameraStateHandler>()->SelectedCameraOperationType,
            CameraOperationType::RECORD_VIDEO);
  Tap("lumi");
  Tap("lumi");
  // The second tap comes while the recorder is running and must not start it again.
  EXPECT_EQ(_recorder->starts, 1);
  EXPECT_THAT(_analytics->names, Contains("video_Lumi"));
  // The carousel, mode switch and ring are hidden while recording, and so is the button group
  // inside "Top", though "Top" itself stays.
  EXPECT_THAT(ShownGroups(), ElementsAre("Top", "RecordingTop", "RecordingButtons"));

  // While it records, tracking changes nothing; the timer counts the recorder's time.
  Report(ArTrackingState::Scanning);
  // Outside a recording, Scanning would bring up "Instruction" and "Filters".
  EXPECT_THAT(ShownGroups(), ElementsAre("Top", "RecordingTop", "RecordingButtons"));
  _recorder->time = 61.9F;
  // The timer reads the recorder's time on a tick, so the new time shows only after this call.
  Ui()->Tick();
  EXPECT_EQ(At<Text>("RecordingTop/Time")->GetText(), "1:01");
  // The clock runs down from full: at 61.9 seconds it is 1 - 61.9 / 120, about 0.484, and it would
  // be empty at 120.
  EXPECT_NEAR(At<Image>("RecordingButtons/Clock")->FillAmount(), 1 - 61.9F / 120, 1e-5);
  At<Button>("RecordingButtons/Stop")->OnClick.Raise();
  EXPECT_EQ(_recorder->stops, 1);
}

// Fractions are cut off, not rounded: 7.5 gives "0:07" and 61.9 gives "1:01". Seconds have two
// digits, while minutes have no leading zero and grow to two digits at 600.
TEST_F(LensViewTest, TheTimerShowsMinutesAndSeconds) {
  for (const auto& [seconds, text] : {std::pair(0.0F, "0:00"),
                                      {7.5F, "0:07"},
                                      {65.0F, "1:05"},
                                      {61.9F, "1:01"},
                                      {600.0F, "10:00"},
                                      {720.0F, "12:00"}}) {
    EXPECT_EQ(LensViewUIPanelV2::RecordingTimeText(seconds), text) << seconds;
  }
}

TEST_F(LensViewTest, TheMapAndTheHelpPauseTrackingAndComingBackStopsARecording) {
  Start();
  Open();
  // The button's group is hidden for lumi, but raising the event directly works all the same. The
  // map must get the selected lens, which is passed through UIStateService.
  At<Button>("Instruction/Where/Button")->OnClick.Raise();
  RunFrames(2);
  EXPECT_EQ(Status()->CurrentStatus()->TrackingState, ArTrackingState::Paused);
  EXPECT_EQ(_container->Resolve<UIStateService>()->FilterLocationParam.highlightArFilterId, "lumi");
  EXPECT_EQ(Ui()->CurrentPanel()->Id(), "Map");

  // Back from the map: scanning again, and a recording that runs is stopped.
  Await(_recorder->StartRecording());
  // The recording was started on the recorder itself, with the map on top, so it is the return to
  // the lens view that has to stop it.
  Await(Ui()->CloseTopPanel());
  EXPECT_EQ(Status()->CurrentStatus()->TrackingState, ArTrackingState::Scanning);
  EXPECT_EQ(_recorder->stops, 1);

  At<Button>("Top/Group/Help")->OnClick.Raise();
  RunFrames(2);
  EXPECT_EQ(Ui()->CurrentPanel()->Id(), "Intro");
  EXPECT_EQ(Status()->CurrentStatus()->TrackingState, ArTrackingState::Paused);
  // Leaves the help so that the lens view is current again; the path of the back button would
  // otherwise be looked up in the help panel.
  Await(Ui()->CloseTopPanel());

  At<Button>("Top/Back")->OnClick.Raise();
  // Back leaves through the game manager, whose double counts the exits.
  EXPECT_EQ(_edition->exits, 1);
}

// Back in the middle of a recording ends it with the view. Started again in front of the poster,
// the lens is tracked before the view opens, and the view opens on the tracked widgets.
TEST_F(LensViewTest, GoingBackMidRecordingStopsItAndTheViewOpensAgain) {
  Start();
  // Gives the edition's double the UI, which the other tests leave unset; here the panel is
  // expected to be off the stack after going back.
  _edition->ui = Ui();
  Open();
  Report(ArTrackingState::Tracked);
  At<Toggle>("Modes/Video")->SetIsOn(true);
  Tap("lumi");
  // Asserted, not just expected: without a running recording, the checks on stopping it would
  // prove nothing.
  ASSERT_TRUE(_recorder->recording);
  At<Button>("Top/Back")->OnClick.Raise();
  RunFrames(2);
  EXPECT_EQ(_edition->exits, 1);
  EXPECT_FALSE(Ui()->IsStacked(UiPanelType::LENS_VIEW_PAGE));
  EXPECT_FALSE(_recorder->recording);
  // Exactly one stop, although the button and the closing of the view both play a part in leaving.
  EXPECT_EQ(_recorder->stops, 1);

  Report(ArTrackingState::Scanning);
  // Reported while no lens view is open, so the view cannot learn of it from a change and has to
  // take up the current state when it opens.
  Report(ArTrackingState::Tracked);
  Open();
  EXPECT_THAT(ShownGroups(), ElementsAre("Top", "Top/Group", "Filters", "Modes", "Filters/Ring"));
  At<Toggle>("Modes/Video")->SetIsOn(true);
  Tap("lumi");
  // A second start shows that the recording ended by going back does not block a new one.
  EXPECT_EQ(_recorder->starts, 2);
  EXPECT_THAT(ShownGroups(), ElementsAre("Top", "RecordingTop", "RecordingButtons"));
}

TEST_F(LensViewTest, TheTorchAndSoundButtonsShowTheStoredSettings) {
  Start();
  Open();
  EXPECT_FALSE(Shown("Top/Group/Torch/On"));
  EXPECT_TRUE(Shown("Top/Group/Torch/Off"));
  // Changes the setting through the service and not through the button, so the icons must follow
  // the stored value. "On" and "Off" swap: exactly one of them shows before and after.
  _container->Resolve<UserSettingService>()->ToggleFlashLightSetting();
  RunFrames(2);
  EXPECT_TRUE(Shown("Top/Group/Torch/On"));
  EXPECT_FALSE(Shown("Top/Group/Torch/Off"));
}

/// The common storybook's templates; each picture stands in by one built-in picture, since the
/// sample's own are drawn when the content is built.
class CommonTemplates : public AssetLibrary {
 public:
  // `source` is the root of the source tree, while `_source` is the storybook's asset folder below
  // it.
  explicit CommonTemplates(const std::filesystem::path& source)
      : _source(source / "sample/park/storybooks/common/assets"),
        _resources(source / "resources") {}

  // Any path ending in ".png" gives the same badge, whatever its name, so a picture that does not
  // exist goes unnoticed here; every other path is read from the storybook.
  std::optional<std::string> ReadFile(const std::string& path) override {
    if (path.ends_with(".png")) return _resources.ReadFile("UI/Art/Badge.png");
    return _source.ReadFile(path);
  }

 private:
  FolderAssets _source;
  FolderAssets _resources;
};

// Loads the sample's templates directly, without Start or a panel, so it tests their wiring and
// not their behaviour.
TEST_F(LensViewTest, TheSamplesLensViewHasEveryWidgetAndItsCellsCanShoot) {
  const auto common = Make<CommonTemplates>(SourceFolder());
  const auto page = common->Load<Template>("UI/Panels/ImageLensViewPage.prefab");
  const auto view = page->Root().GetComponent<LensViewUIPanelV2>();
  // Asserted because the next check dereferences the view.
  ASSERT_NE(view, nullptr);
  EXPECT_THAT(view->MissingWidgets(), IsEmpty());
  const auto cell = common->Load<Template>("UI/Shared/LensCell.prefab");
  EXPECT_NE(cell->Root().GetComponent<FilterCellController>(), nullptr);
  // The button on the cell's root is what a tap on a lens goes through, so a cell without it could
  // neither select nor shoot.
  EXPECT_NE(cell->Root().GetComponent<Button>(), nullptr);
}

}  // namespace
}  // namespace miravo
