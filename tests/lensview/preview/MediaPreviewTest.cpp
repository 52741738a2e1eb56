/*
 * Checks the service that reacts to finished photos and recordings, and the preview page it opens,
 * in three fixtures that build on each other. The first puts fakes around the service and uses a
 * bare page, the second swaps in the real page with both layouts, and the third adds the real
 * recorder and gallery service on a simulated phone. Tests push events in through the recorder,
 * camera, gallery or login, and read the effects from what the fakes noted: badge posts, saves,
 * shares and reported states. Every binding has to be made before the service starts, and answers
 * that come through the frame loop need frames to run.
 */
#include "ar/camera/CameraRigInstance.h"
#include "ar/camera/ICameraProvider.h"
#include "ar/state/IArStatusManager.h"
#include "content/config/ConfigSchema.h"
#include "content/config/IConfigLoader.h"
#include "gameplay/collectible/ICollectibleNativeService.h"
#include "gameplay/collectible/ICollectibleService.h"
#include "gameplay/flags/IFeatureFlagService.h"
#include "hostbridge/gallery/DeviceGalleryService.h"
#include "hostbridge/login/ILogInNativeService.h"
#include "hostbridge/login/LoginResponseDTO.h"
#include "hostbridge/messaging/HostLifeCycleEventSignalBus.h"
#include "hostbridge/torch/IFlashLightProvider.h"
#include "lensview/capture/CaptureVideoRecordService.h"
#include "lensview/capture/IScreenShotService.h"
#include "lensview/capture/IVideoRecordService.h"
#include "lensview/capture/IWatermarkModifier.h"
#include "lensview/preview/LensViewMediaPreviewUIPanelV2.h"
#include "lensview/preview/MediaPreviewService.h"
#include "lensview/preview/PreviewComponents.h"
#include "platform/media/MediaComponents.h"
#include "platform/media/audio/AudioMixer.h"
#include "platform/media/capture/CaptureStorage.h"
#include "platform/media/capture/MovieCapture.h"
#include "platform/media/codecs/MovieEncoder.h"
#include "platform/media/video/VideoPlayer.h"
#include "platform/render/HeadlessContext.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/graphics/RawImage.h"
#include "platform/widgets/layout/RectTransform.h"
#include "player/phone/SimulatedPhone.h"
#include "shell/ShellComponents.h"
#include "shell/records/UpdatableRepository.h"
#include "shell/records/UserRecords.h"
#include "shell/sound/SoundManager.h"
#include "support/DiskFull.h"
#include "ui/UiTest.h"

namespace miravo {
namespace {

struct Settings : Service<IConfigLoader> {
  Task<Ref<Object>> GetModelAsync(const ConfigModelType* type, bool) override {
    // Matches part of the type's name, so a name with a namespace in front is found too. A type
    // that matches neither check gets the lens settings at the end.
    const auto is = [&](std::string_view name) {
      return type->name.find(name) != std::string::npos;
    };
    if (is("AppGeneralSetting")) return TaskOf(type->parse(R"({"AlbumName": "Park"})", "general"));
    if (is("ErrorMessageMapping")) return TaskOf(type->parse(kErrors, "errors"));
    return TaskOf(type->parse(
        R"({"LensOrientation": 1, "VideoRecordSetting": {"VideoRecordingMaxDurationInSecond": 15}})",
        "settings"));
  }
  // 401 has a title of its own, and 502 is not listed under Login, so it falls to the default of
  // UnexpectedError. 418 has a title as well, yet the login test expects no panel for it, so a
  // title alone does not bring one up.
  static constexpr std::string_view kErrors = R"({"Endpoints": {
    "Login": {"ErrorStatusCodes": {
      "401": {"ErrorCodes": {"Default": {"Title": "LOGIN_EXPIRED"}}},
      "418": {"ErrorCodes": {"Default": {"Title": "LOGIN_TEAPOT"}}}}},
    "UnexpectedError": {"ErrorStatusCodes": {
      "Default": {"ErrorCodes": {"Default": {"Title": "UNEXPECTED"}}}}}}})";
};

// Never records anything. Tests raise the inherited recording events themselves, and since the
// events do not touch the flag, a test sets isComplete before it raises the completion.
struct Recorder : Service<IVideoRecordService> {
  bool IsRecording() const override { return false; }
  float CurrentRecordingTime() const override { return 0; }
  const std::string& MediaPath() const override { return path; }
  bool IsMediaComplete() const override { return isComplete; }
  Task<> StartRecording() override { return {}; }
  void StopRecording() override {}
  float GetRecordingTimeRatio() const override { return 0; }
  std::string path = "/videos/clip.mp4";
  bool isComplete = false;
};

// A test sets the photo and raises OnScreenshotTaken itself. The texture is handed out by
// reference, so the page's picture can be compared by identity and later be replaced.
struct Camera : Service<IScreenShotService> {
  Ref<Texture> ScreenShot() const override { return photo; }
  Ref<Texture> photo = Make<Texture>(4, 4, PixelFormat::Rgba8);
  void StartTakeScreenShot() override {}
};

// Current and previous status are the same object, so a filter id that a test changes is seen
// through both at once. Only tracking states are recorded, in the order they are reported.
struct Status : Service<IArStatusManager> {
  const Ref<ArStatusData>& CurrentStatus() const override { return status; }
  const Ref<ArStatusData>& PreviousStatus() const override { return status; }
  void OnTick() override {}
  void ReportTrackingStateChange(ArTrackingState state) override { states.push_back(state); }
  void ReportEffectStateChange(ArEffectState) override {}
  void ReportFilterChange(std::string) override {}
  // Starts with "lens-1" selected, the one lens for which the Collectibles fake knows a badge.
  Ref<ArStatusData> status = [] {
    auto data = Make<ArStatusData>();
    data->SelectedFilterId = "lens-1";
    return data;
  }();
  std::vector<ArTrackingState> states;
};

struct Flags : Service<IFeatureFlagService> {
  bool IsLoaded() const override { return true; }
  // The flag's name is ignored, so the one switch answers for whichever feature is asked about.
  bool IsFeatureEnabled(std::string_view) const override { return isCollectibleOn; }
  bool isCollectibleOn = true;
};

/// Answers whether the visitor is logged in, and counts what it is asked.
struct LogIn : Service<ILogInNativeService> {
  Event<bool>& OnIsLoggedInResponse() override { return isLoggedInResponse; }
  Event<const LoginResponseDTO&>& OnLoginResultResponse() override { return loginResult; }
  void RequestIsLoggedIn() override {}
  // The answer is already there when the task is returned, so the login event is not raised for
  // it. The count shows whether the page asked at all.
  Task<bool> RequestIsLoggedInAsync() override {
    ++questions;
    return TaskOf(isLoggedIn);
  }
  void DoLogin() override { ++logins; }
  void Answer(std::string code) { loginResult.Raise(LoginResponseDTO{.code = std::move(code)}); }

  Event<bool> isLoggedInResponse;
  Event<const LoginResponseDTO&> loginResult;
  bool isLoggedIn = true;
  int questions = 0;
  int logins = 0;
};

// Notes what is shared and never finishes by itself; a test raises the completion event when the
// share is meant to be over.
struct ShareSheet : Service<IMobileShareService> {
  Event<const MediaShareParam&>& OnShareImageComplete() override { return images; }
  Event<const MediaShareParam&>& OnShareVideoComplete() override { return videos; }
  void ShareVideo(std::string path, std::string) override { shared.push_back(path); }
  void ShareImage(Ref<Texture>, std::string) override { shared.push_back("photo"); }
  void ShareAAJson(std::string) override {}
  Event<const MediaShareParam&> images;
  Event<const MediaShareParam&> videos;
  std::vector<std::string> shared;
};

/// Stands for the error panel, and keeps the message it is shown with.
struct ErrorProbePanel : UIPanel {
  // The cast throws std::bad_any_cast when the page is shown with anything but an ErrorMessage, so
  // a wrong payload cannot pass unnoticed.
  void Setup(std::any data) override { message = std::any_cast<ErrorMessage>(data); }
  ErrorMessage message;
};

// The badge of a lens and the list of known collectibles are kept apart, so that a test can make
// them disagree: lens-1 always leads to "Owl", whatever the list holds.
struct Collectibles : Service<ICollectibleService> {
  const std::string& ToastCollectionId() const override { return none; }
  void LoadCollectibleConfig() override {}
  std::optional<CollectibleItemModel> GetCollectibleItemByName(std::string_view) const override {
    return std::nullopt;
  }
  std::optional<CollectibleItemModel> GetCollectibleItemByFilterId(
      std::string_view filterId) const override {
    if (filterId != "lens-1") return std::nullopt;
    return CollectibleItemModel{.Name = "Owl", .FilterId = "lens-1"};
  }
  const std::vector<CollectibleItem>& GetCollectibles() const override { return items; }
  std::string none;
  std::vector<CollectibleItem> items{{.Name = "Owl"}};
};

// Both events lead to the same object, as these tests never raise them. A post is kept as name and
// type joined by a colon, such as "Owl:badge".
struct Host : Service<ICollectibleNativeService> {
  Event<const std::optional<CollectiblesDTO>&>& OnSetCollectiblesResponse() override {
    return answered;
  }
  Event<const std::optional<CollectiblesDTO>&>& OnUpdateCollectibleResponse() override {
    return answered;
  }
  const std::string& OnProgressCollectibleId() const override { return none; }
  Task<std::string> LoadCollectibleConfig() override { return TaskOf(std::string()); }
  Task<> GetCollectiblesRequest() override {
    ++fetches;
    return {};
  }
  Task<> PostCollectiblesRequest(std::string name, std::string type) override {
    posts.push_back(name + ":" + type);
    return {};
  }
  Event<const std::optional<CollectiblesDTO>&> answered;
  std::string none;
  std::vector<std::string> posts;
  int fetches = 0;
};

/// Notes what it is given, and answers each in a later frame: saved, or refused.
struct Gallery : Service<IMobileGalleryService> {
  Event<const MediaSaveParam&>& OnSaveImageComplete() override { return images; }
  Event<const MediaSaveParam&>& OnSaveVideoComplete() override { return videos; }
  // Only the first six characters of the name are kept, enough for "video_"; photos keep twelve,
  // for "screen_shot_". What follows the prefix stays out of the comparison.
  void SaveVideo(std::string path, std::string album, std::string name) override {
    saved.push_back(path + " -> " + album + "/" + name.substr(0, 6));
    Answer(videos);
  }
  void SaveImage(Ref<Texture>, std::string album, std::string name) override {
    saved.push_back(album + "/" + name.substr(0, 12));
    Answer(images);
  }
  void Answer(Event<const MediaSaveParam&>& event) {
    // The captured Ref keeps this object, and with it the event that is captured by reference,
    // alive until the posted call runs. Whether it refuses is read at that time, not when the save
    // was asked for.
    AppWide<FrameLoop>().Post([this, self = Ref(this), &event] {
      event.Raise(isRefusing ? MediaSaveParam{} : MediaSaveParam{true, "saved"});
    });
  }
  Event<const MediaSaveParam&> images;
  Event<const MediaSaveParam&> videos;
  std::vector<std::string> saved;
  bool isRefusing = false;
};

class MediaPreviewTest : public UiTest {
 protected:
  /// On the phone, the test binds the recorder and the gallery itself.
  explicit MediaPreviewTest(bool isOnPhone = false)
      : UiTest(R"({"UiModel": {"Prefix": "Ui/", "PrefabMapping": {
          "LENS_VIEW_PAGE": "Lens", "LENS_VIEW_MEDIA_PREVIEW_PAGE": "Preview",
          "ERROR_PAGE": "Error"}},
          "PreDownloadUiModel": {"Prefix": "Pre/", "PrefabMapping": {}}})") {
    RegisterMediaComponents();
    RegisterPreviewComponents();
    AppWide<ComponentRegistry>().Add<ErrorProbePanel>();
    // Has to be written before the bindings, because the mixer is loaded from it while
    // SoundManager is being bound.
    WriteFile("Audio/Test.mixer", R"({"name": "Master", "groups": [
      {"name": "BGM", "parameter": "BGMVolume"}, {"name": "SFX", "parameter": "SFXVolume"}]})");
    WritePanel("Lens");
    WritePanel("Preview");
    WriteFile("Ui/Error.prefab", R"({"RectTransform": {}, "ErrorProbePanel": {}})");

    Container& c = *_container;
    c.BindInstance(_uiState);
    // On the phone these two interfaces stay unbound here, so that the derived fixture can bind
    // the real services before anything starts.
    if (!isOnPhone) {
      c.BindInstance(_recorder).As<IVideoRecordService>();
      c.BindInstance(_gallery).As<IMobileGalleryService>();
    }
    c.BindInstance(Make<Settings>()).As<IConfigLoader>();
    c.BindInstance(_camera).As<IScreenShotService>();
    c.BindInstance(_status).As<IArStatusManager>();
    c.BindInstance(_flags).As<IFeatureFlagService>();
    c.BindInstance(_host).As<ICollectibleNativeService>();
    c.BindInstance(_collectibles).As<ICollectibleService>();
    c.BindInstance(
        Make<SoundManager>(Resources().Load<AudioMixer>("Audio/Test"), nullptr, nullptr));
    c.BindInstance(_share).As<IMobileShareService>();
    c.BindInstance(_login).As<ILogInNativeService>();
    c.Bind<MediaPreviewService>().AsInterfacesAndSelf();
  }

  /// Starts the service under an open lens view, as the captures come from there.
  void StartService() {
    // The order matters: the service runs before the lens view opens, and the journal is emptied
    // last, so a test reads only what happened after its own first step.
    Start();
    _service = _container->Resolve<MediaPreviewService>();
    Await(Ui()->ShowPanel(UiPanelType::LENS_VIEW_PAGE));
    RunFrames(2);
    TakeJournal();
  }

  Ref<UIStateService> _uiState = Make<UIStateService>();
  Ref<Recorder> _recorder = Make<Recorder>();
  Ref<Camera> _camera = Make<Camera>();
  Ref<Status> _status = Make<Status>();
  Ref<Flags> _flags = Make<Flags>();
  Ref<Host> _host = Make<Host>();
  Ref<Collectibles> _collectibles = Make<Collectibles>();
  Ref<Gallery> _gallery = Make<Gallery>();
  Ref<ShareSheet> _share = Make<ShareSheet>();
  Ref<LogIn> _login = Make<LogIn>();
  Ref<MediaPreviewService> _service;
};

TEST_F(MediaPreviewTest, AStoppedRecordingOpensThePreviewAndPostsTheLensBadgeOnce) {
  StartService();
  // The stop alone opens the preview and posts the badge; the file is not complete at this point.
  _recorder->OnStopRecording.Raise();
  RunFrames(3);
  EXPECT_THAT(TakeJournal(), Contains("Preview:OnOpen"));
  EXPECT_THAT(_status->states, ElementsAre(ArTrackingState::LoadingPreview));
  EXPECT_THAT(_host->posts, ElementsAre("Owl:badge"));

  // The page here is a bare one, so the test makes the call that moves the state from
  // LoadingPreview to Preview.
  _service->InvokeOnPreviewStarted();
  EXPECT_EQ(_status->states.back(), ArTrackingState::Preview);
}

// A photo or recording that ends once the visitor has gone back from the lens view opens
// nothing over the screen they went to, and posts no badge; a recording is still saved.
TEST_F(MediaPreviewTest, ACaptureThatEndsAfterTheLensViewClosedOpensNoPreview) {
  StartService();
  // With the lens view gone, neither the photo nor the stopped recording may open a page or change
  // the state.
  Await(Ui()->CloseTopPanel());
  TakeJournal();
  _camera->OnScreenshotTaken.Raise();
  _recorder->OnStopRecording.Raise();
  _recorder->isComplete = true;
  _recorder->OnSaveRecordingComplete.Raise();
  RunFrames(3);
  EXPECT_THAT(TakeJournal(), testing::Not(Contains("Preview:OnOpen")));
  EXPECT_FALSE(Ui()->IsStacked(UiPanelType::LENS_VIEW_MEDIA_PREVIEW_PAGE));
  EXPECT_THAT(_status->states, IsEmpty());
  EXPECT_THAT(_host->posts, IsEmpty());
  // The save does not depend on a page. "Park" is the album name from the general settings.
  EXPECT_THAT(_gallery->saved, ElementsAre("/videos/clip.mp4 -> Park/video_"));
}

TEST_F(MediaPreviewTest, APhotoPostsTheLensBadgeOnlyWhenItIsOnAndNotYetCollected) {
  const struct {
    bool isCollectibleOn;
    std::string filterId;
    std::vector<CollectibleItem> cached;
    std::vector<std::string> posts;
    std::vector<std::string> errors;
  } cases[] = {
      {true, "lens-1", {{.Name = "Owl"}}, {"Owl:badge"}, {}},
      {false, "lens-1", {{.Name = "Owl"}}, {}, {}},
      {true, "lens-1", {{.Name = "Owl", .IsCollected = true}}, {}, {}},
      // A lens without a badge.
      {true, "lens-2", {{.Name = "Owl"}}, {}, {}},
      {true, "lens-1", {{.Name = "Fox"}}, {}, {"No collectible with name Owl found"}},
  };
  StartService();
  // One service runs through all cases, so each of them sets every input again, empties the posts
  // and closes its preview, which leaves the lens view on top for the next capture.
  for (const auto& [isCollectibleOn, filterId, cached, posts, errors] : cases) {
    SCOPED_TRACE(Format("{0} {1} {2}", isCollectibleOn, filterId, cached.front().Name));
    _flags->isCollectibleOn = isCollectibleOn;
    _status->status->SelectedFilterId = filterId;
    _collectibles->items = cached;
    _host->posts.clear();
    _camera->OnScreenshotTaken.Raise();
    RunFrames(3);
    EXPECT_THAT(TakeJournal(), Contains("Preview:OnOpen"));
    EXPECT_EQ(_host->posts, posts);
    // In the last case lens-1 asks for "Owl" while only "Fox" is known, which logs an error and
    // posts nothing. In all the others no error may appear.
    EXPECT_EQ(TakeErrors(), errors);
    Await(Ui()->CloseTopPanel());
    RunFrames(2);
  }
}

// The recording is saved by the service, so neither a page that is not open yet nor one that
// has closed loses it, and it is saved once.
TEST_F(MediaPreviewTest, EveryFinishedRecordingIsSavedOnceWhetherOrNotThePageIsOpen) {
  StartService();
  _recorder->OnStartRecording.Raise();
  _recorder->isComplete = true;
  _recorder->OnSaveRecordingComplete.Raise();
  // The gallery answers in a later frame, so directly after the file is complete there is no
  // outcome yet. After three frames the save and its result are both there, although no stop was
  // raised and no preview opened.
  EXPECT_FALSE(_service->VideoSaveResult());
  RunFrames(3);
  EXPECT_THAT(_gallery->saved, ElementsAre("/videos/clip.mp4 -> Park/video_"));
  ASSERT_TRUE(_service->VideoSaveResult());
  EXPECT_TRUE(_service->VideoSaveResult()->isSuccessful);

  // The next recording starts with no outcome of its own.
  _recorder->OnStartRecording.Raise();
  EXPECT_FALSE(_service->VideoSaveResult());
}

/// The real page over a small template with both layouts, each of whose widgets starts shown.
class PreviewPageTest : public MediaPreviewTest {
 protected:
  // Writes the full template over the bare "Preview" page of the base fixture, which works because
  // nothing has been opened yet.
  explicit PreviewPageTest(bool isOnPhone = false) : MediaPreviewTest(isOnPhone) {
    const auto layout = [](std::string_view name) {
      // Doubled braces come out of Format as single ones, so only {0} is replaced. Both layouts
      // have the same children and differ in the name of their root.
      return Format(R"({{"name": "{0}", "RectTransform": {{}}, "children": [
        {{"name": "Photo", "RectTransform": {{}}, "RawImage": {{}}}},
        {{"name": "VideoParent", "RectTransform": {{}}, "children": [
          {{"name": "Video", "VideoPlayer": {{"autoOpen": false}}}}]}},
        {{"name": "Buttons", "RectTransform": {{}}, "children": [
          {{"name": "Retake", "Button": {{}}}}, {{"name": "Share", "Button": {{}}}}]}},
        {{"name": "Toasts", "RectTransform": {{}}, "children": [
          {{"name": "Saved", "RectTransform": {{}}}}, {{"name": "Refused", "RectTransform": {{}}}}]}},
        {{"name": "Flash", "RectTransform": {{}}}}]}})",
                    name);
    };
    const auto holder = [](std::string_view name) {
      // Ties the page's fields to the widgets by path. The layout's name comes first in each path,
      // as in "Portrait/Buttons/Retake", which keeps the two sets of equal child names apart.
      return Format(R"({{"rootRt": "{0}", "previewImage": "{0}/Photo",
        "previewVideoParentRt": "{0}/VideoParent", "previewMediaPlayer": "{0}/VideoParent/Video",
        "previewButtonGroupRt": "{0}/Buttons", "retakeBtn": "{0}/Buttons/Retake",
        "shareBtn": "{0}/Buttons/Share", "toastMessageGroup": "{0}/Toasts",
        "savedToAlbumToastRt": "{0}/Toasts/Saved", "notAllowAlbumAccessToastRt": "{0}/Toasts/Refused",
        "captureFlashRt": "{0}/Flash"}})",
                    name);
    };
    WriteFile(
        "Ui/Preview.prefab",
        Format(R"({{"RectTransform": {{}}, "LensViewMediaPreviewUIPanelV2": {{
                  "portraitUiReference": {0}, "landscapeUiReference": {1}}},
                  "children": [{2}, {3}]}})",
               holder("Portrait"), holder("Landscape"), layout("Portrait"), layout("Landscape")));
    // The phone fixture still has to bind its recorder and gallery at this point, and starts the
    // service itself.
    if (!isOnPhone) StartService();
  }

  void Open(MediaPreviewParam::MediaType mediaType,
            LensOrientationType orientation = LensOrientationType::Portrait) {
    // The parameter is set before the page is shown, because it decides the layout and the medium.
    // The page is opened without a capture event, so the service reports no LoadingPreview and a
    // video leaves the list of states empty until it plays.
    _uiState->MediaPreviewParam = {.lensOrientation = orientation, .mediaType = mediaType};
    Await(Ui()->ShowPanel(UiPanelType::LENS_VIEW_MEDIA_PREVIEW_PAGE));
    RunFrames(2);
    _page = Ui()->CurrentPanel().As<LensViewMediaPreviewUIPanelV2>();
    ASSERT_TRUE(_page);
  }

  /// Which widgets of a layout are shown, as the letters of root, photo, video, buttons, toast
  /// group, saved toast, refused toast and flash.
  static std::string Shown(const MediaPreviewUiReference& ui) {
    std::string shown;
    const auto note = [&](const auto& widget, char letter) {
      // Looks at the widget's own flag and not at its parents. A saved photo gives "RPBTsF": root,
      // photo, buttons, toast group, saved toast and flash, without the video and the refused
      // toast. The order is fixed, so the strings can be compared directly.
      if (widget->Owner().IsActiveSelf()) shown += letter;
    };
    note(ui.rootRt, 'R');
    note(ui.previewImage, 'P');
    note(ui.previewVideoParentRt, 'V');
    note(ui.previewButtonGroupRt, 'B');
    note(ui.toastMessageGroup, 'T');
    note(ui.savedToAlbumToastRt, 's');
    note(ui.notAllowAlbumAccessToastRt, 'r');
    note(ui.captureFlashRt, 'F');
    return shown;
  }

  bool IsOpen() { return Ui()->IsStacked(UiPanelType::LENS_VIEW_MEDIA_PREVIEW_PAGE); }

  // Both layouts are read through _page, so a test has to call Open or set _page first.
  const MediaPreviewUiReference& PortraitUi() const { return _page->portraitUiReference; }
  const MediaPreviewUiReference& LandscapeUi() const { return _page->landscapeUiReference; }

  /// A tiny real video at the recorder's path.
  void RecordVideo() {
    _recorder->path = (Folder() / "clip.mp4").string();
    MovieEncoder encoder(_recorder->path, {.width = 16, .height = 16});
    Bitmap picture(16, 16);
    encoder.AddPicture(picture, Seconds(0));
    // A tenth of a second of silence, with one value for each channel of each sample. At 48000
    // samples and two channels that would be 4800 times 2, or 9600 values.
    encoder.AddSound(std::vector<float>(kSampleRate / 10 * kChannels));
    // Ends the file, which has to be done before the player opens it.
    encoder.Finish();
  }

  Ref<LensViewMediaPreviewUIPanelV2> _page;
};

TEST_F(PreviewPageTest, TheLensOrientationPicksTheLayoutAndTheOtherStaysReset) {
  using enum MediaPreviewParam::MediaType;
  using enum LensOrientationType;
  // A lone "F" means that the other layout was reset, since its widgets all start shown. Photos
  // reach the saved toast within the frames that Open runs; the videos show no toast because the
  // recorder never reports a complete file.
  const struct {
    MediaPreviewParam::MediaType media;
    LensOrientationType orientation;
    std::string portrait;
    std::string landscape;
  } cases[] = {
      // The flash is only ever shown, and the template shows it to begin with.
      {IMAGE, Portrait, "RPBTsF", "F"},
      {IMAGE, Landscape, "F", "RPBTsF"},
      {VIDEO, Landscape, "F", "RVBTF"},
      {VIDEO, Portrait, "RVBTF", "F"},
  };
  for (const auto& [media, orientation, portrait, landscape] : cases) {
    SCOPED_TRACE(Format("{0} {1}", static_cast<int>(media), static_cast<int>(orientation)));
    Open(media, orientation);
    EXPECT_EQ(Shown(PortraitUi()), portrait);
    EXPECT_EQ(Shown(LandscapeUi()), landscape);
    // The photo has to be the camera's own texture and not a copy, which is why it is compared by
    // reference.
    const auto& shown = orientation == Landscape ? LandscapeUi() : PortraitUi();
    if (media == IMAGE) {
      EXPECT_EQ(shown.previewImage->GetTexture(), _camera->photo);
      EXPECT_EQ(_status->states.back(), ArTrackingState::Preview);
    }
    Await(Ui()->CloseTopPanel());
    RunFrames(2);
  }
  // One photo saved per opening, to the album, under the photo's name.
  EXPECT_THAT(_gallery->saved, ElementsAre("Park/screen_shot_", "Park/screen_shot_"));

  // Nothing of a closed page keeps a photo that the next one replaces.
  const WeakRef<Texture> shown = _camera->photo;
  // From here on the camera no longer holds the old photo, so the weak reference is empty only if
  // the page and everything else it was given to have let go of it.
  _camera->photo = Make<Texture>(4, 4, PixelFormat::Rgba8);
  EXPECT_FALSE(shown);
}

TEST_F(PreviewPageTest, RetakeReturnsToScanningOnceTheCollectiblesHaveAVisitor) {
  // With collectibles off nobody is asked and the page closes. With them on the login is asked
  // about once: a visitor who is logged in returns to scanning, and one who is not gets a login
  // while the page stays open.
  const struct {
    bool isCollectibleOn;
    bool isLoggedIn;
    int questions;
    int logins;
    bool closes;
  } cases[] = {
      {false, false, 0, 0, true},
      {true, true, 1, 0, true},
      {true, false, 1, 1, false},
  };
  for (const auto& [isCollectibleOn, isLoggedIn, questions, logins, closes] : cases) {
    SCOPED_TRACE(Format("{0} {1}", isCollectibleOn, isLoggedIn));
    _flags->isCollectibleOn = isCollectibleOn;
    _login->isLoggedIn = isLoggedIn;
    _login->questions = _login->logins = 0;
    Open(MediaPreviewParam::MediaType::IMAGE);
    PortraitUi().retakeBtn->OnClick.Raise();
    RunFrames(2);
    EXPECT_EQ(_login->questions, questions);
    EXPECT_EQ(_login->logins, logins);
    EXPECT_EQ(IsOpen(), !closes);
    // Compared in both directions: where the page stays, the last state must not be Scanning, and
    // is still the one from the opening.
    EXPECT_EQ(_status->states.back() == ArTrackingState::Scanning, closes);
    // In the last case the page is still open and has to be closed by hand, while in the others
    // closing again would take away the lens view.
    if (!closes) Await(Ui()->CloseTopPanel());
    RunFrames(2);
  }
}

TEST_F(PreviewPageTest, ALoginResultRefreshesTheCollectiblesOrShowsTheMappedError) {
  Open(MediaPreviewParam::MediaType::IMAGE);
  _login->Answer("200");
  RunFrames(2);
  // A successful login fetches the collectibles once and leaves the preview on top.
  EXPECT_EQ(_host->fetches, 1);
  EXPECT_EQ(Ui()->CurrentPanel(), _page);

  const struct {
    std::string code;
    std::optional<std::string> title;
    bool offersLogin;
  } cases[] = {
      {"401", "LOGIN_EXPIRED", true},
      {"418", std::nullopt, false},
      {"502", "UNEXPECTED", false},
  };
  for (const auto& [code, title, offersLogin] : cases) {
    SCOPED_TRACE(code);
    _login->logins = 0;
    _login->Answer(code);
    RunFrames(2);
    const auto error = Ui()->CurrentPanel().As<ErrorProbePanel>();
    // Stops the test when a panel is missing or is there without reason, as the lines below use
    // its message. Code "418" has no expected title and goes no further than the next line.
    ASSERT_EQ(static_cast<bool>(error), title.has_value());
    if (!error) continue;
    EXPECT_EQ(error->message.Title, title);
    // A second action is only there when the visitor has a choice. For "401" the first action
    // starts a login, while "502" has nothing to choose.
    EXPECT_EQ(static_cast<bool>(error->message.NoAction), offersLogin);
    if (offersLogin) {
      error->message.YesAction();
      EXPECT_EQ(_login->logins, 1);
    }
    Await(Ui()->CloseTopPanel());
  }
  TakeLog(LogLevel::Info);

  // A closed page hears no more of the host.
  Await(Ui()->CloseTopPanel());
  RunFrames(2);
  // Both kinds of answer are tried: the count of fetches stays at the one from before, so the
  // closed page no longer listens.
  _login->Answer("200");
  _login->Answer("401");
  RunFrames(2);
  EXPECT_EQ(_host->fetches, 1);
  EXPECT_FALSE(IsOpen());
}

TEST_F(PreviewPageTest, AVideoPlaysOnceItsFileIsWholeAndTheGalleryAnswerIsShown) {
  Open(MediaPreviewParam::MediaType::VIDEO);
  const auto& player = PortraitUi().previewMediaPlayer;
  // The recorder has no complete file yet, so the page neither opens the player nor reports the
  // preview as started.
  EXPECT_FALSE(player->IsMediaOpen());
  EXPECT_TRUE(_status->states.empty());

  // The file completes after the page opened: the page plays it and the service saves it.
  RecordVideo();
  _recorder->isComplete = true;
  _recorder->OnSaveRecordingComplete.Raise();
  // Covers the start of playback as well as the gallery's answer, which comes through the frame
  // loop. That answer adds the "s" to the shown letters.
  RunFrames(3);
  EXPECT_TRUE(player->IsMediaOpen() && player->IsPlaying());
  EXPECT_THAT(_status->states, ElementsAre(ArTrackingState::Preview));
  EXPECT_THAT(_gallery->saved, ElementsAre(_recorder->path + " -> Park/video_"));
  EXPECT_EQ(Shown(PortraitUi()), "RVBTsF");

  PortraitUi().shareBtn->OnClick.Raise();
  // Playback pauses while the share is under way, and resumes only when the completion event is
  // raised, here with an empty parameter.
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_THAT(_share->shared, ElementsAre(_recorder->path));
  _share->videos.Raise({});
  EXPECT_TRUE(player->IsPlaying());

  Await(Ui()->CloseTopPanel());
  EXPECT_FALSE(player->IsMediaOpen());
  RunFrames(2);

  // A page opened after the file is whole, and after its save has answered, still shows both.
  Open(MediaPreviewParam::MediaType::VIDEO);
  // The recorder's flag is still set, so the page plays at once. The toast comes from the outcome
  // that the service has kept, because the gallery does not answer a second time.
  EXPECT_TRUE(PortraitUi().previewMediaPlayer->IsMediaOpen());
  EXPECT_EQ(Shown(PortraitUi()), "RVBTsF");
  Await(Ui()->CloseTopPanel());
  RunFrames(2);
  // Opening a page on a recording that has been saved must not save it again.
  EXPECT_THAT(_gallery->saved, testing::SizeIs(1));
}

TEST_F(PreviewPageTest, ARefusedGalleryShowsTheAlbumAccessToastForAPhotoAndALateVideo) {
  // Stays set for both halves. The photo is refused while its page is open, the video before its
  // page exists.
  _gallery->isRefusing = true;
  Open(MediaPreviewParam::MediaType::IMAGE);
  EXPECT_EQ(Shown(PortraitUi()), "RPBTrF");
  Await(Ui()->CloseTopPanel());
  RunFrames(2);

  RecordVideo();
  _recorder->isComplete = true;
  _recorder->OnSaveRecordingComplete.Raise();
  // Lets the refusal arrive before the page opens, so the page can only learn of it from the
  // service.
  RunFrames(2);
  Open(MediaPreviewParam::MediaType::VIDEO);
  EXPECT_EQ(Shown(PortraitUi()), "RVBTrF");
  TakeLog(LogLevel::Info);
}

TEST_F(PreviewPageTest, AVanishedOrFailedRecordingStartsNoPreviewButLeavesTheButtons) {
  // The recorder calls the file complete although there is none at its path. The page logs an
  // error, reports no preview and shows no toast, since no save was tried either.
  _recorder->path = (Folder() / "gone.mp4").string();
  _recorder->isComplete = true;
  Open(MediaPreviewParam::MediaType::VIDEO);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Video file does not exist at path: ")));
  EXPECT_TRUE(_status->states.empty());
  EXPECT_EQ(Shown(PortraitUi()), "RVBTF");
  Await(Ui()->CloseTopPanel());
  RunFrames(2);

  _recorder->isComplete = false;
  Open(MediaPreviewParam::MediaType::VIDEO);
  // The recording fails while the page is already open. The refused toast appears although the
  // gallery was never asked, and the retake button still leads out of the page.
  _recorder->OnRecordingFailed.Raise();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("could not be written")));
  EXPECT_EQ(Shown(PortraitUi()), "RVBTrF");
  PortraitUi().retakeBtn->OnClick.Raise();
  RunFrames(2);
  EXPECT_FALSE(IsOpen());

  // A full disk stops the recorder and fails its file at once, before the page listens.
  _recorder->OnStartRecording.Raise();
  _recorder->path.clear();
  // Stop and failure follow each other without a frame between them, so the failure is over before
  // the page can subscribe, and yet the page has to show it.
  _recorder->OnStopRecording.Raise();
  _recorder->OnRecordingFailed.Raise();
  RunFrames(3);
  _page = Ui()->CurrentPanel().As<LensViewMediaPreviewUIPanelV2>();
  ASSERT_TRUE(_page);
  // The service opened this page, and it uses the landscape layout here, whereas Open defaults to
  // portrait.
  EXPECT_EQ(Shown(LandscapeUi()), "RVBTrF");
  EXPECT_THAT(_gallery->saved, IsEmpty());
  TakeLog(LogLevel::Info);
}

// This fake and the two after it only fill bindings on the phone; they do nothing, or hand out an
// empty user.
struct NoTorch : Service<IFlashLightProvider> {
  void SetOperatingCamera(std::string) override {}
  void SetFlashLight(bool) override {}
  void SetFlashLightLevel(float) override {}
};

struct NoWatermark : Service<IWatermarkModifier> {
  Task<> InitializeWatermarkAsync(std::optional<WatermarkSettings>) override { return {}; }
};

struct Visitor : Service<IUpdatableRepository<UserInfoModel>> {
  Task<> Update(Ref<UserInfoModel>) override { return {}; }
  Task<Ref<UserInfoModel>> GetAsync() override { return TaskOf(Make<UserInfoModel>()); }
};

// The return types are qualified because the fake named Camera in this namespace would otherwise
// be found first. The rig is looked up at each call, so it only has to exist by the time a camera
// is asked for.
struct RigCameras : Service<ICameraProvider> {
  Ref<miravo::Camera> Camera() const override { return CameraRigInstance::instance()->ARCamera; }
  Ref<miravo::Camera> CaptureCamera() const override {
    return CameraRigInstance::instance()->CaptureCamera;
  }
};

/// The preview over the simulated Android phone: its gallery through the host bridge's service,
/// and the real recorder on a camera rig, which records into the phone's app folder.
class PhonePreviewTest : public PreviewPageTest {
 protected:
  PhonePreviewTest() : PreviewPageTest(true) {
    // The small screen, the headless context and the renderer come first, and the component types
    // are registered before Build creates the rig from their names.
    AppWide<Screen>().SetSize(32, 48);
    CreateAppWide<HeadlessContext>();
    CreateAppWide<Renderer>();
    RegisterRenderComponents();
    RegisterShellComponents();
    // The capture camera starts disabled and with an empty culling mask. MovieCapture sits on that
    // camera's object, next to the main camera and not on it.
    Build(R"({"name": "CameraRig", "CameraRigInstance": {
        "ARCamera": "ARCamera", "CaptureCamera": "CaptureCamera"},
      "children": [
        {"name": "ARCamera", "Camera": {"isMain": true, "backgroundColor": "#ff0000"}},
        {"name": "CaptureCamera", "Camera": {"enabled": false, "cullingMask": []},
         "MovieCapture": {}}]})");
    // The reference is kept as a plain pointer, which owns nothing. The phone's data lies inside
    // the test's own folder.
    _phone = &SimulatedPhone::Install({.dataFolder = Folder() / "phone"});

    Container& c = *_container;
    c.BindInstance(Make<NoTorch>()).As<IFlashLightProvider>();
    c.BindInstance(Make<NoWatermark>()).As<IWatermarkModifier>();
    c.BindInstance(Make<Visitor>()).As<IUpdatableRepository<UserInfoModel>>();
    c.BindInstance(Make<RigCameras>()).As<ICameraProvider>();
    c.BindInstance(Make<HostLifeCycleEventSignalBus>());
    c.Bind<CaptureVideoRecordService>().AsInterfacesAndSelf();
    c.BindInstance(Make<AndroidDeviceGalleryService>()).As<IMobileGalleryService>();
    // Comes after the last binding, since the base constructors have left the recorder and the
    // gallery unbound and the service not started.
    StartService();
    _capture = _container->Resolve<CaptureVideoRecordService>();
  }

  /// A photo that no encoding makes small.
  static Ref<Texture> NoisyPhoto() {
    Bitmap pixels(128, 128, PixelFormat::Rgba8);
    uint32_t noise = 1;
    for (int y = 0; y < 128; ++y) {
      for (int x = 0; x < 128; ++x) {
        // Unsigned arithmetic wraps around, so the sequence is the same in every run. Red and
        // green come from the upper bytes, as the low bits of such a generator repeat quickly. The
        // first step gives 1015568748, whose top byte is 60 and next byte 136, so the first pixel
        // has red 60/255 and green 136/255.
        noise = noise * 1664525u + 1013904223u;
        pixels.Set(x, y, Color((noise >> 24) / 255.0f, ((noise >> 16) & 255) / 255.0f, 0.5f, 1));
      }
    }
    return Make<Texture>(pixels);
  }

  /// Records a second, and waits for the recorder's file to end, whole or failed.
  void RecordASecond() {
    bool hasEnded = false;
    Object owner;
    // Both listeners are added before the start, so a file that fails early is not missed. Either
    // ending sets the flag, which keeps the wait below from hanging on a failed recording.
    _capture->OnSaveRecordingComplete.Add(&owner, [&] { hasEnded = true; });
    _capture->OnRecordingFailed.Add(&owner, [&] { hasEnded = true; });
    // The start is not awaited here; the next line runs frames until the recorder says that it is
    // recording.
    _capture->StartRecording().Forget();
    RunUntil([&] { return _capture->IsRecording(); });
    RunFrames(60);
    _capture->StopRecording();
    RunUntil([&] { return hasEnded; });
    // Gives the page and the gallery's answer time to arrive after the file has ended.
    RunFrames(3);
  }

  static std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // A folder that was never created counts as empty; the iterator would throw on it.
    if (!std::filesystem::exists(folder)) return names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    }
    return names;
  }

  SimulatedPhone* _phone = nullptr;
  // The real recorder, whose events the service hears in this fixture. The fake recorder and
  // gallery of the base still exist but are not bound, so raising their events here reaches
  // nobody, while photos still come from the fake camera.
  Ref<CaptureVideoRecordService> _capture;
};

// The page shows the album toast whenever the gallery holds nothing of the capture: refused, or
// cut short by a full disk. A recording that the disk had no room for leaves no file behind.
TEST_F(PhonePreviewTest, ARefusedGalleryOrAFullDiskShowsTheAlbumToastAndKeepsNoPartOfTheFile) {
  using enum MediaPreviewParam::MediaType;
  const struct {
    MediaPreviewParam::MediaType media;
    PermissionState permission;
    bool isDiskFull;
    std::string shown;
    size_t errors;
  } cases[] = {
      {IMAGE, PermissionState::Blocked, false, "RPBTrF", 0},
      {VIDEO, PermissionState::Blocked, false, "RVBTrF", 0},
      {IMAGE, PermissionState::Granted, true, "RPBTrF", 0},
      // The encoder's write fails, and says so.
      {VIDEO, PermissionState::Granted, true, "RVBTrF", 1},
  };
  for (const auto& [media, permission, isDiskFull, shown, errors] : cases) {
    SCOPED_TRACE(Format("{0} {1} {2}", static_cast<int>(media), EnumName(permission), isDiskFull));
    // Photos and videos get the same permission, so a case does not depend on which of the two a
    // save asks for.
    for (const auto* name : {"photos", "videos"}) _phone->permissions[name].state = permission;
    const std::filesystem::path recordings = AppWide<CaptureStorage>().persistentData;
    // Counted anew for each case, because a recording from an earlier case stays in the app's
    // folder.
    const size_t recorded = FilesIn(recordings).size();
    {
      // Lives only inside this block, so the full disk is over before the checks and before the
      // next case. It stays empty when the case has room.
      std::optional<DiskFullAfter> full;
      if (isDiskFull) full.emplace(1024);
      if (media == IMAGE) {
        // The noise keeps the encoded picture from becoming so small that it would still fit
        // before the disk is full.
        _camera->photo = NoisyPhoto();
        _camera->OnScreenshotTaken.Raise();
        RunFrames(6);
      } else {
        RecordASecond();
      }
    }
    _page = Ui()->CurrentPanel().As<LensViewMediaPreviewUIPanelV2>();
    ASSERT_TRUE(_page);
    EXPECT_EQ(Shown(LandscapeUi()), shown);
    // No case lets anything through, so the gallery has to be empty every time and needs no
    // clearing in between.
    EXPECT_THAT(FilesIn(_phone->GalleryFolder()), IsEmpty());
    EXPECT_THAT(TakeErrors(), testing::SizeIs(errors));
    // A blocked gallery still leaves the recording in the app's folder, one file more than before.
    // On the full disk the count must not change: if it was 1 after the blocked case, it is still
    // 1.
    if (media == VIDEO) EXPECT_EQ(FilesIn(recordings).size(), recorded + (isDiskFull ? 0 : 1));
    Await(Ui()->CloseTopPanel());
    RunFrames(2);
  }
  TakeLog(LogLevel::Warning);
  TakeLog(LogLevel::Info);
}

}  // namespace
}  // namespace miravo
