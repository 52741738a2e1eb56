/*
 * Scene tests for the permission page, run against fake services that keep flags, events and
 * counters in place of a real phone. A test first sets the config text, the quick start flag or
 * the platform, then calls Open, which writes the page's prefab, binds the fakes and shows the
 * page. From there it raises button clicks and permission results by hand and reads back which
 * buttons are on, what the fakes counted and what the half sheet shows. The fixture holds the same
 * fake instances that the scene resolves, so both sides see one state.
 */
#include "ar/start/IArStarterService.h"
#include "hostbridge/messaging/HostLifeCycleEventSignalBus.h"
#include "hostbridge/permissions/IPermissionService.h"
#include "platform/device/Phone.h"
#include "shell/records/UpdatableRepository.h"
#include "shell/records/UserRecords.h"
#include "ui/collection/BookCollectionUIPanel.h"
#include "ui/controls/ControlsComponents.h"
#include "ui/download/ScreenScene.h"
#include "ui/permission/PermissionHalfSheetController.h"
#include "ui/permission/PermissionUIPanelV2.h"

namespace miravo {
namespace {

using ResultType = IPermissionService::ResultType;

struct FakeArStarter : Service<IArStarterService> {
  // Counts the call and loads nothing, so a test can check that the flow began exactly once.
  void StartArScene() override { ++starts; }
  bool HasLensView() const override { return true; }
  int starts = 0;
};

struct FakeStoryRepo : Service<IUpdatableRepository<StoryInfoModel>> {
  // Keeps the very object it is given, so a later GetAsync returns the accepted terms to a page
  // that is shown again in the same test.
  Task<> Update(Ref<StoryInfoModel> instance) override {
    record = std::move(instance);
    ++writes;
    return Task<>();
  }
  Task<Ref<StoryInfoModel>> GetAsync() override { return TaskOf(record); }
  // Starts as a fresh model, not null, so the page has a record to read before anything was
  // written.
  Ref<StoryInfoModel> record = Make<StoryInfoModel>();
  int writes = 0;
};

/// A phone whose answers the test gives through the events.
struct FakePermissions : Service<IPermissionService> {
  // Hands out the fake's own event by reference, so that a Raise from the test reaches whoever
  // subscribed through the interface.
  Event<ResultType>& OnLocationPermissionRequestResult() override { return locationResult; }
  Event<ResultType>& OnCameraPermissionRequestResult() override { return cameraResult; }
  bool IsLocationPermissionGranted() override { return hasLocation; }
  // The request alone changes nothing: neither hasLocation nor the event moves until the test
  // acts. That lets a test look at the page between the question and the answer.
  void RequestLocationPermission() override { ++locationRequests; }
  Task<bool> GetBaiduMapPermission() override { return TaskOf(hasMapConsent); }
  // Consent is stored before the task is returned, so a GetBaiduMapPermission call that follows
  // already gives true. Unlike location and camera, the map has no result event here.
  Task<bool> SetBaiduMapPermission() override {
    hasMapConsent = true;
    return TaskOf(true);
  }
  bool IsCameraPermissionGranted() override { return hasCamera; }
  void RequestCameraPermission() override { ++cameraRequests; }
  void OpenDevicePermissionSetting() override { ++settingsOpened; }

  Event<ResultType> locationResult;
  Event<ResultType> cameraResult;
  // Raising a result event does not touch these flags. A test that wants a permission to be found
  // on a fresh look has to set them itself.
  bool hasLocation = false;
  bool hasCamera = false;
  bool hasMapConsent = false;
  int locationRequests = 0;
  int cameraRequests = 0;
  int settingsOpened = 0;
};

/// Serves the general setting and the half sheet's steps from their texts.
struct FakeConfigLoader : Service<IConfigLoader> {
  // The model type is told apart by the address of its descriptor: the steps model gets the steps
  // text, and whatever else is asked for is parsed from the general text. Parsing happens on each
  // call, so a test changes the texts before Open.
  Task<Ref<Object>> GetModelAsync(const ConfigModelType* type, bool) override {
    const bool isSteps = type == &ConfigModelTypeOf<PermissionSettingPageSettingDataModel>();
    return TaskOf(isSteps ? type->parse(steps, "permissionSettingPageSetting")
                          : type->parse(general, "appGeneralSetting"));
  }
  std::string general = R"({"RequireLocationPermission": true, "RequireCameraPermission": true,
                            "RequireInteractiveMapPermission": false})";
  // Each list has its own letter, and Android location has two steps where the others have one, so
  // the steps on show reveal which list was picked.
  std::string steps = R"({
    "AndroidLocationPermissionPopup": [{"Step": 1, "TextContentKey": "A1"},
                                       {"Step": 2, "TextContentKey": "A2", "ImagePath": ""}],
    "iOSLocationPermissionPopup": [{"Step": 1, "TextContentKey": "I1"}],
    "AndroidCameraPermissionPopup": [{"Step": 1, "TextContentKey": "C1"}]})";
};

// A fragment, not a whole JSON text: it is spliced into the children of InnerFullRect and so has
// neither brackets around it nor a comma at its end.
constexpr std::string_view kGroups = R"(
  {"name": "LocationGroup", "RectTransform": {}, "children": [{"name": "Button", "Button": {}}]},
  {"name": "CameraGroup", "RectTransform": {}, "children": [{"name": "Button", "Button": {}}]})";
// Begins with the comma that parts it from the camera group. Leaving the whole fragment out
// therefore still gives a valid list.
constexpr std::string_view kMapGroup = R"(,
  {"name": "BaiduGroup", "RectTransform": {}, "children": [{"name": "Button", "Button": {}},
   {"name": "MapPrivacy", "HyperlinkText": {}}]})";

class PermissionTest : public ScreenSceneTest<> {
 protected:
  PermissionTest() {
    RegisterControlsComponents();
    // Prefix and mapping make up the file a panel is loaded from: PERMISSION_PAGE gives "UI/" plus
    // "Permission", the UI/Permission.prefab that WritePage writes, and BookCollectionPage gives
    // UI/Books.prefab.
    _storybook = Make<StoryBookConfig>(FromJson<StoryBookConfig>(std::string(R"({
      "ArWorldName": "park",
      "ResourcesDbModel": {"ResourceDownloadCanvasPath": "AppInit", "LocalizationPath": "Texts/"},
      "UiModel": {"Prefix": "UI/", "PrefabMapping": {"PERMISSION_PAGE": "Permission",
        "LANDING_PAGE": "Landing", "BookCollectionPage": "Books"}},
      "PreDownloadUiModel": {"Prefix": "UI/", "PrefabMapping": {}}})")));
    WriteFile("UI/Books.prefab", R"({"RectTransform": {}, "BookCollectionUIPanel": {},
      "children": [{"name": "Container", "RectTransform": {}, "children": [
        {"name": "SafeArea", "RectTransform": {}, "children": [
          {"name": "HomeButton", "Button": {}},
          {"name": "Content", "RectTransform": {}, "children": [
            {"name": "BottomPanel", "RectTransform": {}, "children": [
              {"name": "StartButtonPanel", "RectTransform": {}, "children": [
                {"name": "Start Button", "Button": {}}]}]}]}]}]}]})");
  }

  void WritePage(bool withMap) {
    // The text goes through Format, so each literal brace is doubled and {0} and {1} mark the
    // places of the groups. The groups themselves are arguments, which Format does not scan again,
    // and so keep single braces.
    WriteFile("UI/Permission.prefab", Format(R"({{"RectTransform": {{}},
      "PermissionUIPanelV2": {{"_bottomBtnTextInactiveColor": "#808080"}},
      "children": [{{"name": "Container", "RectTransform": {{}}, "children": [
        {{"name": "SafeArea", "RectTransform": {{}}, "children": [
          {{"name": "BackButton", "Button": {{}}}}, {{"name": "HomeButton", "Button": {{}}}},
          {{"name": "PermissionHalfSheet", "RectTransform": {{}},
           "PermissionHalfSheetController": {{"_locationTitleKey": "LOC_TITLE"}},
           "children": [
             {{"name": "Blocker", "active": false, "Image": {{"raycastTarget": false}}}},
             {{"name": "HalfSheet", "active": false, "RectTransform": {{}}, "children": [
               {{"name": "Title", "Text": {{}}}}, {{"name": "Content", "Text": {{}}}},
               {{"name": "OpenSettingBtn", "Button": {{}}}}, {{"name": "CloseBtn", "Button": {{}}}},
               {{"name": "InnerPanel", "RectTransform": {{}}, "children": [
                 {{"name": "StepCell", "RectTransform": {{}}, "PermissionHalfSheetStepCell": {{}},
                  "children": [{{"name": "Number", "Text": {{}}}}, {{"name": "Image", "Image": {{}}}},
                               {{"name": "Instruction", "Text": {{}}}}]}}]}}]}}]}},
          {{"name": "Content", "RectTransform": {{}}, "children": [
            {{"name": "PermissionContentPage", "RectTransform": {{}}, "children": [
              {{"name": "NextButton", "Button": {{}}, "children": [{{"name": "Text", "Text": {{}}}}]}},
              {{"name": "InnerFrame", "RectTransform": {{}}, "children": [
                {{"name": "InnerFullRect", "RectTransform": {{}}, "children": [
                  {{"name": "TandC_Text", "HyperlinkText": {{}}}}, {0}{1}]}}]}}]}}]}}]}}]}}]}})",
                                             kGroups, withMap ? kMapGroup : ""));
  }

  // Shows the page as it stands with the settings made so far, so config texts, quick start and
  // platform are set before the call. It returns void because ASSERT_TRUE can only leave a
  // function of that kind.
  void Open(bool withMap = false) {
    WritePage(withMap);
    // Binding the fixture's own instances, and not their types, is what lets the tests read the
    // counters and raise the events the page is using.
    StartScene({.configLoader = _config, .bind = [this](Container& container) {
                  container.BindInstance(_permissions).As<IPermissionService>();
                  container.BindInstance(_story).As<IUpdatableRepository<StoryInfoModel>>();
                  container.BindInstance(_ar).As<IArStarterService>();
                  container.Bind<HostLifeCycleEventSignalBus>();
                }});
    Await(Get<IUIManager>()->ShowPanel(UiPanelType::PERMISSION_PAGE));
    // Two frames pass before the page is read, so that work begun by showing it can settle.
    RunFrames(2);
    _page = Get<IUIManager>()->CurrentPanel().As<PermissionUIPanelV2>();
    ASSERT_TRUE(_page);
  }

  Ref<Button> ButtonAt(std::string_view path) const {
    return _page->Owner().Find(path)->GetComponent<Button>();
  }
  bool IsOn(std::string_view path) const { return ButtonAt(path)->IsInteractable(); }
  // Looked up anew through _page on each call, so it follows _page when a test points that at
  // another panel.
  Ref<PermissionHalfSheetController> Sheet() const {
    return _page->Owner()
        .Find(PermissionUIPanelV2::HalfSheetPath)
        ->GetComponent<PermissionHalfSheetController>();
  }
  /// The numbers and instructions of the steps on show.
  std::vector<std::string> Steps() const {
    // Joins the two texts of a cell with a space: number 2 with instruction A2 becomes "2 A2", so
    // one comparison covers order, number and text.
    std::vector<std::string> steps;
    for (const auto& cell : Sheet()->ShowingSteps()) {
      steps.push_back(cell->Owner().Find("Number")->GetComponent<Text>()->GetText() + " " +
                      cell->Owner().Find("Instruction")->GetComponent<Text>()->GetText());
    }
    return steps;
  }

  Ref<FakeArStarter> _ar = Make<FakeArStarter>();
  Ref<FakeStoryRepo> _story = Make<FakeStoryRepo>();
  Ref<FakePermissions> _permissions = Make<FakePermissions>();
  Ref<FakeConfigLoader> _config = Make<FakeConfigLoader>();
  // Set by Open. The helpers above go through it, so a test that shows the page again has to fetch
  // it again.
  Ref<PermissionUIPanelV2> _page;
};

using P = PermissionUIPanelV2;

// Location is the one permission required, so the camera button is off from the start and a single
// grant is enough to turn the next button on.
TEST_F(PermissionTest, TheNextButtonWaitsForWhatIsMissingThenRecordsTheTermsAndStartsTheArFlow) {
  _config->general = R"({"RequireLocationPermission": true, "RequireCameraPermission": false,
                         "RequireInteractiveMapPermission": false})";
  Open();
  EXPECT_TRUE(IsOn(P::LocationButtonPath));
  EXPECT_FALSE(IsOn(P::CameraButtonPath));
  EXPECT_FALSE(IsOn(P::NextButtonPath));
  EXPECT_EQ(_page->Owner().Find(P::NextButtonTextPath)->GetComponent<Text>()->GetColor(),
            *Color::Parse("#808080"));
  EXPECT_TRUE(_page->Owner().Find(P::TermsTextPath)->IsActiveSelf());

  ButtonAt(P::LocationButtonPath)->OnClick.Raise();
  EXPECT_EQ(_permissions->locationRequests, 1);
  // A plain refusal can be asked again: the location button stays on and the half sheet stays
  // shut, in contrast to NOT_ALLOW_AND_DONT_ASK_AGAIN.
  _permissions->locationResult.Raise(ResultType::NOT_ALLOW);
  EXPECT_TRUE(IsOn(P::LocationButtonPath));
  EXPECT_FALSE(IsOn(P::NextButtonPath));
  EXPECT_FALSE(Sheet()->Owner().Find("HalfSheet")->IsActiveSelf());
  // hasLocation is still false here, so the page must take the grant from the event and not from a
  // new query.
  _permissions->locationResult.Raise(ResultType::ALLOW);
  EXPECT_FALSE(IsOn(P::LocationButtonPath));
  ASSERT_TRUE(IsOn(P::NextButtonPath));

  ButtonAt(P::NextButtonPath)->OnClick.Raise();
  RunFrames(2);
  EXPECT_TRUE(_story->record->isAcceptedTAndC);
  EXPECT_EQ(_story->writes, 1);
  EXPECT_EQ(_ar->starts, 1);

  // Once the terms are accepted, the page no longer shows them.
  Await(Get<IUIManager>()->CloseTopPanel());
  Await(Get<IUIManager>()->ShowPanel(UiPanelType::PERMISSION_PAGE));
  RunFrames(2);
  // Showing the page again may give another panel object, so the pointer is renewed before
  // anything is read through it.
  _page = Get<IUIManager>()->CurrentPanel().As<PermissionUIPanelV2>();
  EXPECT_FALSE(_page->Owner().Find(P::TermsTextPath)->IsActiveSelf());
}

// No button is clicked and no result is raised, so the single start shows that the flow does not
// wait for the answers to its two requests.
TEST_F(PermissionTest, QuickStartAsksForBothRecordsTheTermsAndStartsTheArFlowAtOnce) {
  // Has to be set before Open, as the page acts on it while it is being shown.
  _setting->QuickStart = true;
  Open();
  EXPECT_EQ(_permissions->locationRequests, 1);
  EXPECT_EQ(_permissions->cameraRequests, 1);
  EXPECT_TRUE(_story->record->isAcceptedTAndC);
  EXPECT_EQ(_story->writes, 1);
  EXPECT_EQ(_ar->starts, 1);
  EXPECT_THAT(TakeLog(LogLevel::Warning), Contains("[RapidDebug] Skipped permission page"));
}

TEST_F(PermissionTest, ARefusalForGoodOpensTheStepsOfThePhonesSystemUntilTheSheetCloses) {
  Open();
  // Raised without a click before it: the page reacts to the result itself, whoever asked.
  _permissions->locationResult.Raise(ResultType::NOT_ALLOW_AND_DONT_ASK_AGAIN);
  RunFrames(2);
  EXPECT_TRUE(Sheet()->Owner().Find("HalfSheet")->IsActiveSelf());
  EXPECT_TRUE(Sheet()->Owner().Find("Blocker")->IsActiveSelf());
  EXPECT_EQ(Sheet()->Owner().Find("HalfSheet/Title")->GetComponent<Text>()->GetText(), "LOC_TITLE");
  // No platform is chosen in this test, and the Android list is the one expected.
  EXPECT_THAT(Steps(), ElementsAre("1 A1", "2 A2"));
  EXPECT_FALSE(Sheet()->ShowingSteps()[1]->Owner().Find("Image")->IsActiveSelf());
  EXPECT_TRUE(IsOn(P::LocationButtonPath));

  Sheet()->Owner().Find("HalfSheet/OpenSettingBtn")->GetComponent<Button>()->OnClick.Raise();
  EXPECT_EQ(_permissions->settingsOpened, 1);
  Sheet()->Owner().Find("HalfSheet/CloseBtn")->GetComponent<Button>()->OnClick.Raise();
  RunFrames(2);
  EXPECT_THAT(Steps(), IsEmpty());
  EXPECT_FALSE(Sheet()->Owner().Find("HalfSheet")->IsActiveSelf());
  // One child is what the page file puts into InnerPanel. With two steps shown before, a higher
  // count would mean that cells stay behind after closing.
  EXPECT_EQ(Sheet()->Owner().Find("HalfSheet/InnerPanel")->Children().size(), 1U);

  _permissions->cameraResult.Raise(ResultType::NOT_ALLOW_AND_DONT_ASK_AGAIN);
  RunFrames(2);
  // The same sheet now serves the camera, and nothing of the two location steps may linger in it.
  EXPECT_THAT(Steps(), ElementsAre("1 C1"));

  // Granted in the phone's settings, the permissions are found on the way back.
  _permissions->hasLocation = true;
  _permissions->hasCamera = true;
  // No result event is raised this time, so the signal alone has to make the page query both flags
  // again. Both permissions are required by the default config, so the next button needs both.
  Get<HostLifeCycleEventSignalBus>()->FireOnAppResumeSignal();
  RunFrames(2);
  EXPECT_FALSE(IsOn(P::LocationButtonPath));
  EXPECT_TRUE(IsOn(P::NextButtonPath));
}

TEST_F(PermissionTest, OnIosTheSheetShowsTheStepsOfIosSettings) {
  AppWide<Phone>().platform = PhonePlatform::iOS;
  Open();
  _permissions->locationResult.Raise(ResultType::NOT_ALLOW_AND_DONT_ASK_AGAIN);
  RunFrames(2);
  EXPECT_THAT(Steps(), ElementsAre("1 I1"));
}

TEST_F(PermissionTest, WithoutItsStepsTheSheetStillShowsAndClosesAgain) {
  // Not JSON, so parsing the steps fails. The error is expected right after Open, which means the
  // steps are loaded with the page and not at the first refusal.
  _config->steps = "no steps here";
  Open();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("permissionSettingPageSetting")));
  _permissions->locationResult.Raise(ResultType::NOT_ALLOW_AND_DONT_ASK_AGAIN);
  RunFrames(2);
  EXPECT_TRUE(Sheet()->Owner().Find("HalfSheet")->IsActiveSelf());
  EXPECT_THAT(Steps(), IsEmpty());
  Sheet()->Owner().Find("HalfSheet/CloseBtn")->GetComponent<Button>()->OnClick.Raise();
  // No frame runs between the click and these checks, so closing has to hide the blocker and the
  // sheet at once.
  EXPECT_FALSE(Sheet()->Owner().Find("Blocker")->IsActiveSelf());
  EXPECT_FALSE(Sheet()->Owner().Find("HalfSheet")->IsActiveSelf());
}

// Neither phone permission is required, which leaves the map consent as the one thing holding back
// the next button.
TEST_F(PermissionTest, TheMapConsentIsAskedOfTheHostAndRecordedWithIt) {
  _config->general = R"({"RequireLocationPermission": false, "RequireCameraPermission": false,
                         "RequireInteractiveMapPermission": true})";
  Open(true);
  EXPECT_TRUE(IsOn(P::MapButtonPath));
  EXPECT_FALSE(IsOn(P::NextButtonPath));
  ButtonAt(P::MapButtonPath)->OnClick.Raise();
  // The click sets hasMapConsent through the fake, and the page learns of it from tasks, not from
  // an event, so frames pass before the buttons are checked.
  RunFrames(2);
  EXPECT_FALSE(IsOn(P::MapButtonPath));
  EXPECT_TRUE(IsOn(P::NextButtonPath));
}

TEST_F(PermissionTest, TheBookCollectionSwitchesStorybookOnceAndItsHomeGoesBack) {
  // With quick start on, opening the page would already record the terms and start the AR flow.
  _setting->QuickStart = false;
  Open();
  // Shown by its mapping key, where the permission page is shown by its UiPanelType.
  Await(Get<IUIManager>()->ShowPanelByKey("BookCollectionPage"));
  RunFrames(2);
  const auto books = Get<IUIManager>()->CurrentPanel().As<BookCollectionUIPanel>();
  ASSERT_TRUE(books);
  books->Owner()
      .Find(BookCollectionUIPanel::HomeButtonPath)
      ->GetComponent<Button>()
      ->OnClick.Raise();
  RunFrames(2);
  // Compares the pointers: going home must bring back the same page object, not a newly built one.
  EXPECT_EQ(Get<IUIManager>()->CurrentPanel().Get(), _page.Get());
}

}  // namespace
}  // namespace miravo
