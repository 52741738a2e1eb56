#include "ar/camera/CameraRigInstance.h"
#include "ar/camera/ICameraProvider.h"
#include "ar/state/ISystemStateManager.h"
#include "content/bundles/IAssetLoader.h"
#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "hostbridge/messaging/HostLifeCycleEventSignalBus.h"
#include "hostbridge/torch/IFlashLightProvider.h"
#include "lensview/capture/CaptureVideoRecordService.h"
#include "lensview/capture/RenderTextureScreenShotService.h"
#include "lensview/capture/WatermarkImageModifier.h"
#include "platform/core/loop/Clock.h"
#include "platform/media/MediaComponents.h"
#include "platform/media/MediaTools.h"
#include "platform/media/capture/MovieCapture.h"
#include "platform/render/drawing/Camera.h"
#include "platform/render/pictures/PictureFiles.h"
#include "platform/render/pictures/Sprite.h"
#include "platform/render/pictures/Texture.h"
#include "platform/widgets/WidgetComponents.h"
#include "platform/widgets/canvas/Canvas.h"
#include "platform/widgets/layout/RectTransform.h"
#include "shell/ShellComponents.h"
#include "shell/records/UpdatableRepository.h"
#include "shell/records/UserRecords.h"
#include "support/PictureTest.h"

namespace miravo {
namespace {

// Width and height differ, so a photo that was turned shows it in its size. The pixel positions in
// the tests are chosen for these numbers.
constexpr int kWidth = 60;
constexpr int kHeight = 100;

/// Serves the lens-view settings from their text.
struct LensViewSettings : Service<IConfigLoader> {
  // The text is parsed at each request, so Settings has to be called before Start for the services
  // to see it.
  Task<Ref<Object>> GetModelAsync(const ConfigModelType* type, bool) override {
    return TaskOf(type->parse(text, "lensViewSetting"));
  }
  std::string text;
};

/// Serves the watermark, a green picture twice as wide as high.
struct WatermarkAsset : Service<IAssetLoader> {
  Task<Ref<Template>> LoadGameObject(std::string) override { return TaskOf(Ref<Template>()); }
  void CleanAssetCache() override {}
  /// A wide green picture at "Watermark", a tall one at "Marks/zhHK/Watermark".
  Task<Ref<Asset>> LoadAsset(const AssetType*, std::string path) override {
    ++loads;
    paths.push_back(path);
    // The tall picture is 1 to 4 and the wide one 2 to 1, so one is limited by the height of its
    // box and the other by the width. Any other path gives a null asset, yet still counts as a
    // load.
    const bool tall = path == "Marks/zhHK/Watermark";
    Bitmap picture = tall ? Bitmap(100, 400) : Bitmap(40, 20);
    picture.Fill({0, 1, 0});
    return TaskOf(path == "Watermark" || tall ? Ref<Asset>(Make<Sprite>(Make<Texture>(picture)))
                                              : Ref<Asset>());
  }
  int loads = 0;
  std::vector<std::string> paths;
};

struct Torch : Service<IFlashLightProvider> {
  void SetOperatingCamera(std::string) override {}
  void SetFlashLight(bool enable) override { isOn = enable; }
  void SetFlashLightLevel(float) override {}
  bool isOn = false;
};

/// Answers a frame later, as a stored record does, or at once once it is cached.
struct UserInfo : Service<IUpdatableRepository<UserInfoModel>> {
  Task<> Update(Ref<UserInfoModel> instance) override {
    record = std::move(instance);
    return {};
  }
  // The two answers differ in timing. Read puts a frame between starting a recording or photo and
  // the record's arrival, and a second call can fall into that gap; the cached answer leaves no
  // gap.
  Task<Ref<UserInfoModel>> GetAsync() override { return isCached ? TaskOf(record) : Read(); }
  Task<Ref<UserInfoModel>> Read() {
    co_await NextFrame();
    co_return record;
  }
  // The torch setting starts out off; tests that want the light change this record before Start.
  Ref<UserInfoModel> record = [] {
    auto stored = Make<UserInfoModel>();
    stored->isFlashLightOn = false;
    return stored;
  }();
  bool isCached = false;
};

struct Cameras : Service<ICameraProvider> {
  // The rig is asked at each call, so the cameras are those of the rig that stands at that moment.
  Ref<miravo::Camera> Camera() const override { return CameraRigInstance::instance()->ARCamera; }
  Ref<miravo::Camera> CaptureCamera() const override {
    return CameraRigInstance::instance()->CaptureCamera;
  }
};

/// At the landing page, unless a test moves it.
struct AtTheLandingPage : Service<ISystemStateManager> {
  SystemState CurrentState() const override { return state; }
  SystemState PreviousState() const override { return state; }
  void ReportSystemStateChange(SystemState) override {}
  SystemState state = SystemState::LandingPage;
};

/// The project's camera rig, with an AR view that is all red and a blue button in the middle of
/// the screen.
class CaptureTest : public PictureTest {
 protected:
  CaptureTest() : PictureTest(kWidth, kHeight) {
    RegisterWidgetComponents();
    RegisterShellComponents();
    RegisterMediaComponents();
    // Recordings go under the test's own folder, where the tests count the files that are left.
    AppWide<CaptureStorage>().persistentData = Folder() / "files";
    // The AR camera shows nothing but its red background. Layer 5, with the buttons, belongs to
    // the UI camera. The capture camera is disabled and carries the MovieCapture and the canvas on
    // which the watermark is placed.
    Build(R"({"name": "CameraRig", "CameraRigInstance": {
        "UICamera": "UICamera", "ARCamera": "ARCamera", "CaptureCamera": "CaptureCamera",
        "CaptureCanvas": "CaptureCamera/CaptureCanvas", "arComposition": "ARComposition/View",
        "capTureComposition": "CaptureCamera/CaptureCanvas/ARComposition"},
      "children": [
        {"name": "ARCamera",
         "Camera": {"isMain": true, "cullingMask": [0], "backgroundColor": "#ff0000"}},
        {"name": "UICamera", "Camera": {"cullingMask": [5], "clearMode": "Depth", "depth": 10}},
        {"name": "CaptureCamera", "Camera": {"enabled": false, "cullingMask": []},
         "MovieCapture": {}, "children": [{
           "name": "CaptureCanvas", "layer": 5,
           "Canvas": {"renderMode": "Camera", "worldCamera": ".."}, "CanvasScaler": {},
           "children": [{"name": "ARComposition", "active": false, "RawImage": {}}]}]},
        {"name": "ARComposition", "layer": 5,
         "Canvas": {"renderMode": "Camera", "worldCamera": "../UICamera", "planeDistance": 100,
                    "sortingOrder": -50},
         "CanvasScaler": {}, "children": [{"name": "View", "active": false, "RawImage": {}}]}]})");
    // The blue shutter covers the middle of the screen. A capture must be red there, and the
    // screen itself blue.
    Build(R"({"name": "Buttons", "layer": 5, "Canvas": {"sortingOrder": 10}, "children": [
      {"name": "Shutter", "RectTransform": {"size": [20, 20]},
       "RoundedImage": {"color": "#0000ff", "radius": 0}}]})");
    // With no padding and half the width and height, the watermark's box is 30 x 50 on a 60 x 100
    // canvas.
    Settings(R"({"VideoRecordSetting": {"VideoRecordingMaxDurationInSecond": 15},
      "WatermarkSettings": {"AssetPath": "Watermark", "PaddingFromCorner": [0, 0],
        "MaxWidthPercent": 0.5, "MaxHeightPercent": 0.5}})");
  }

  // Covers tests that end without Leave, which sets these references to null once it has disposed
  // of the services.
  ~CaptureTest() override {
    if (_recorder) _recorder->Dispose();
    if (_watermark) _watermark->Dispose();
  }

  void Settings(std::string text) { _settings->text = std::move(text); }

  /// Sets the services up as the AR scope does, and lets them settle.
  void Start() {
    _watermark = Make<WatermarkImageModifier>(_assets, Make<Language>(Language::enUS),
                                              CameraRigInstance::instance()->CaptureCanvas,
                                              Make<AtTheLandingPage>());
    _recorder = Make<CaptureVideoRecordService>(_settings, _torch, _watermark, _userInfo, _cameras,
                                                _lifeCycle);
    _photographer = Make<RenderTextureScreenShotService>(_settings, _torch, _userInfo, _watermark,
                                                         Make<Language>(Language::enUS), _cameras);
    _recorder->Initialize();
    _photographer->Initialize();
    Step(3);
  }

  /// Ends the services as the storybook scene's container does when the visitor leaves, with
  /// the scene's scope: what they still wait for is dropped.
  void Leave() {
    _recorder->Dispose();
    _watermark->Dispose();
    _recorder->GetLifetime().End();
    _photographer->GetLifetime().End();
    _watermark->GetLifetime().End();
    Lifetime::EndScope();
    _recorder = nullptr;
    _photographer = nullptr;
    _watermark = nullptr;
  }

  // Found through the camera rig and not through the service, so it still works after Leave, when
  // _recorder is null.
  Ref<MovieCapture> Recorder() const {
    return CameraRigInstance::instance()->CaptureCamera->Owner().GetComponent<MovieCapture>();
  }

  /// Runs frames as the AR scope does, ticking the recorder in each.
  void Step(int count) {
    for (int frame = 0; frame < count; ++frame) {
      if (_recorder) _recorder->Tick();
      RunInStep(1);
    }
  }

  Ref<LensViewSettings> _settings = Make<LensViewSettings>();
  Ref<WatermarkAsset> _assets = Make<WatermarkAsset>();
  Ref<Torch> _torch = Make<Torch>();
  Ref<UserInfo> _userInfo = Make<UserInfo>();
  Ref<Cameras> _cameras = Make<Cameras>();
  Ref<HostLifeCycleEventSignalBus> _lifeCycle = Make<HostLifeCycleEventSignalBus>();
  Ref<WatermarkImageModifier> _watermark;
  Ref<CaptureVideoRecordService> _recorder;
  Ref<RenderTextureScreenShotService> _photographer;
};

const Color kRed{1, 0, 0};
const Color kGreen{0, 1, 0};
const Color kBlue{0, 0, 1};

/// Whether any pixel is within a few levels of the colour.
bool Holds(const Bitmap& picture, Color colour) {
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const Color at = picture.At(x, y);
      if (std::abs(at.r - colour.r) + std::abs(at.g - colour.g) + std::abs(at.b - colour.b) <
          0.1f) {
        return true;
      }
    }
  }
  return false;
}

// The watermark fits half the canvas's width with its aspect kept, in the bottom left corner:
// 30 x 15 pixels on a 60 x 100 screen.
TEST_F(CaptureTest, APhotoHoldsTheArViewAndTheWatermarkAndNoButton) {
  Start();
  int taken = 0;
  Object owner;
  _photographer->OnScreenshotTaken.Add(&owner, [&] { ++taken; });
  _photographer->StartTakeScreenShot();
  Step(5);
  ASSERT_EQ(taken, 1);
  ASSERT_TRUE(_photographer->ScreenShot());

  const auto file = Folder() / "Photo.png";
  // The picture goes out to a PNG and back, so the checks below also cover how rows are ordered in
  // the file.
  WritePng(_photographer->ScreenShot()->ReadPixels(), file);
  const Bitmap photo = ReadPicture(file);
  EXPECT_EQ(photo.Width(), kWidth);
  EXPECT_EQ(photo.Height(), kHeight);
  // Rows count from the bottom. The points (5, 5) and (25, 12) lie inside the 30 x 15 mark, (35,
  // 5) is to its right and (5, 20) above it.
  EXPECT_THAT(photo.At(5, 5), IsColor(kGreen));
  EXPECT_THAT(photo.At(25, 12), IsColor(kGreen));
  EXPECT_THAT(photo.At(35, 5), IsColor(kRed));
  EXPECT_THAT(photo.At(5, 20), IsColor(kRed));
  EXPECT_THAT(photo.At(kWidth / 2, kHeight / 2), IsColor(kRed)) << "no button";
  EXPECT_FALSE(Holds(photo, kBlue));

  const Bitmap screen = Screenshot();
  EXPECT_THAT(screen.At(kWidth / 2, kHeight / 2), IsColor(kBlue));
  EXPECT_THAT(screen.At(5, 5), IsColor(kRed)) << "the screen never shows the watermark";
  EXPECT_FALSE(Holds(screen, kGreen));
  // The photographer and the recorder both ask for the watermark to be set up, and the second
  // request must not load it again.
  EXPECT_EQ(_assets->loads, 1) << "both services set the one watermark up";
}

// A tall watermark in the visitor's language, set up while the module still loads: it waits for
// the landing page, then fills the height of its box, half of the canvas's, with its aspect kept.
// A leave in the middle of the update pauses the module before its bundles are there, and that is
// no landing page either.
TEST_F(CaptureTest, ALocalisedTallWatermarkWaitsForTheLandingPageAndKeepsItsAspect) {
  const auto state = Make<AtTheLandingPage>();
  state->state = SystemState::Loading;
  const Ref<Canvas> canvas = CameraRigInstance::instance()->CaptureCanvas;
  const auto watermark =
      Make<WatermarkImageModifier>(_assets, Make<Language>(Language::zhHK), canvas, state);
  WatermarkSettings settings;
  settings.AssetPath = "Watermark";
  settings.LocalizedAssetPath = "Marks/{0}/Watermark";
  settings.PaddingFromCorner = {0, 0};
  settings.MaxWidthPercent = 0.5F;
  settings.MaxHeightPercent = 0.5F;
  // The task is kept and not awaited here, since it cannot finish before the state changes.
  const Task<> loading = watermark->InitializeWatermarkAsync(settings);
  RunFrames(5);
  EXPECT_EQ(_assets->loads, 0) << "nothing is loaded before the landing page";
  state->state = SystemState::Pause;
  RunFrames(5);
  EXPECT_EQ(_assets->loads, 0) << "nor while paused";

  state->state = SystemState::LandingPage;
  Await(loading);
  // The language takes the place of {0} in the localised path, and the plain AssetPath is not
  // tried first.
  EXPECT_THAT(_assets->paths, ElementsAre("Marks/zhHK/Watermark"));
  const Ref<SceneObject> mark = canvas->Owner().Find("Watermark");
  ASSERT_TRUE(mark);
  const Vec2 size = RectTransform::Of(*mark).SizeDelta();
  // In a box of 30 x 50 the 100 x 400 picture becomes 12.5 x 50. Filling the width instead would
  // make it 30 x 120, far out of the box.
  EXPECT_FLOAT_EQ(size.y, RectTransform::Of(canvas->Owner()).Size().y * 0.5F);
  EXPECT_FLOAT_EQ(size.x, size.y / 4) << "the picture's aspect";
  // This watermark is the test's own, so the fixture's destructor does not reach it.
  watermark->Dispose();
}

// A landscape lens's photo is turned a quarter anticlockwise: the screen's bottom left corner,
// where the watermark is, comes to the photo's bottom right.
TEST_F(CaptureTest, ALandscapePhotoIsTurned) {
  Settings(R"({"LensOrientation": "Landscape", "WatermarkSettings": {"AssetPath": "Watermark",
    "PaddingFromCorner": [0, 0], "MaxWidthPercent": 0.5, "MaxHeightPercent": 0.5}})");
  Start();
  _photographer->StartTakeScreenShot();
  Step(5);
  const Bitmap photo = _photographer->ScreenShot()->ReadPixels();
  EXPECT_EQ(photo.Width(), kHeight);
  EXPECT_EQ(photo.Height(), kWidth);
  // A quarter turn anticlockwise takes the pixel at (x, y) to (99 - y, x), so the mark's (5, 4)
  // comes to (95, 5). The photo's bottom left was the screen's top left, where there is only red.
  EXPECT_THAT(photo.At(kHeight - 5, 5), IsColor(kGreen));
  EXPECT_THAT(photo.At(5, 5), IsColor(kRed));
}

TEST_F(CaptureTest, ARecordingIsAMovieOfTheScreensSizeAndTheRecordingClocksLength) {
  Start();
  int saved = 0;
  Object owner;
  _recorder->OnSaveRecordingComplete.Add(&owner, [&] { ++saved; });
  const Task<> starting = _recorder->StartRecording();
  // One frame is what the user record takes to answer; the recording has to be running right after
  // it.
  Step(1);
  ASSERT_TRUE(starting.IsDone());
  ASSERT_TRUE(_recorder->IsRecording());
  // Sixty frames in step make one second, the length that the clock is compared with below.
  Step(60);
  _recorder->StopRecording();
  // The clock keeps its value after the stop, while the file is still being finished.
  const float clock = _recorder->CurrentRecordingTime();
  RunUntil([&] { return _recorder->IsMediaComplete(); });

  EXPECT_EQ(saved, 1);
  const std::filesystem::path file = _recorder->MediaPath();
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(file.extension(), ".mp4");
  EXPECT_EQ(Ffprobe(file, "stream=width,height -select_streams v"),
            fmt::format("{} {}", kWidth, kHeight));
  EXPECT_NEAR(std::stod(Ffprobe(file, "stream=duration -select_streams v")), clock, 0.2);
  EXPECT_NEAR(clock, 1, 0.05);

  const Bitmap first = FirstPictureByFfmpeg(file, kWidth, kHeight);
  // Video compression shifts colours a little, hence the wider tolerance than for a photo.
  EXPECT_THAT(first.At(5, 5), IsColor(kGreen, 0.1f));
  EXPECT_THAT(first.At(kWidth / 2, kHeight / 2), IsColor(kRed, 0.1f)) << "no button";
  EXPECT_THAT(first.At(45, 80), IsColor(kRed, 0.1f));
}

TEST_F(CaptureTest, TwoQuickStartsBeginOneRecording) {
  Start();
  int starts = 0;
  Object owner;
  _recorder->OnStartRecording.Add(&owner, [&] { ++starts; });
  _recorder->StartRecording().Forget();
  // The second call comes while the first still waits for the user record, before IsRecording
  // could tell it that a recording is under way.
  _recorder->StartRecording().Forget();
  Step(3);
  EXPECT_EQ(starts, 1);
  _recorder->StopRecording();
  RunUntil([&] { return _recorder->IsMediaComplete(); });
  EXPECT_EQ(FilesIn(Folder() / "files").size(), 1);
}

TEST_F(CaptureTest, ARecordingStartedWhileTheLastFileIsWrittenWaitsForIt) {
  Start();
  int saved = 0;
  std::vector<std::string> paths;
  Object owner;
  _recorder->OnSaveRecordingComplete.Add(&owner, [&] {
    ++saved;
    paths.push_back(_recorder->MediaPath());
  });
  // With the record cached, the second start does not wait a frame for it and meets the unfinished
  // file straight away.
  _userInfo->isCached = true;
  _recorder->StartRecording().Forget();
  Step(10);
  _recorder->StopRecording();
  _recorder->StartRecording().Forget();
  RunUntil([&] { return _recorder->IsRecording(); });
  // The first file has been announced by the time the second recording runs, so the two do not
  // overlap.
  EXPECT_EQ(saved, 1);
  Step(10);
  _recorder->StopRecording();
  EXPECT_FALSE(_recorder->IsMediaComplete()) << "the new file is not written yet";
  RunUntil([&] { return _recorder->IsMediaComplete(); });
  // A few more frames would bring out a file that is announced twice.
  Step(3);

  EXPECT_EQ(saved, 2);
  ASSERT_EQ(paths.size(), 2);
  EXPECT_NE(paths[0], paths[1]);
  EXPECT_EQ(paths[1], _recorder->MediaPath());
  EXPECT_EQ(FilesIn(Folder() / "files").size(), 2);
}

// The recorder fails at its first picture, since a file stands where its folder should be. The
// torch is on while recording, and goes out with the failed file.
TEST_F(CaptureTest, ARecordingWhoseFileFailsStopsByItselfAndLeavesNothing) {
  CameraRigInstance::instance()
      ->CaptureCamera->Owner()
      .GetComponent<MovieCapture>()
      ->outputSubFolder = "Captures";
  // The fixture's persistent data is "files", so this file takes the very path that the recorder
  // needs as a folder.
  WriteFile("files/Captures", "a file where the folder should be");
  _userInfo->record->isFlashLightOn = true;
  Start();
  int stops = 0;
  int failures = 0;
  Object owner;
  _recorder->OnStopRecording.Add(&owner, [&] { ++stops; });
  _recorder->OnRecordingFailed.Add(&owner, [&] { ++failures; });
  _recorder->StartRecording().Forget();
  // Also ends on a failure, so that a torch that stays dark fails the check below instead of
  // leaving the loop waiting.
  RunUntil([&] { return _torch->isOn || failures > 0; });
  EXPECT_TRUE(_torch->isOn);
  RunUntil([&] { return failures > 0; });

  EXPECT_EQ(TakeErrors().size(), 1);
  EXPECT_FALSE(_recorder->IsRecording());
  EXPECT_FALSE(_torch->isOn);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(failures, 1);
  // The path is cleared and the media does not count as complete, so nothing can go on to use a
  // movie that does not exist. The one file left is the test's own.
  EXPECT_EQ(_recorder->MediaPath(), "");
  EXPECT_FALSE(_recorder->IsMediaComplete());
  EXPECT_THAT(FilesIn(Folder() / "files"), ElementsAre("Captures"));
}

TEST_F(CaptureTest, WithoutARecorderStartingStopsAtItsError) {
  CameraRigInstance::instance()->CaptureCamera->Owner().GetComponent<MovieCapture>()->Destroy();
  // The frame lets the component's destruction finish before Start looks for it.
  RunFrames();
  Start();
  int starts = 0;
  Object owner;
  _recorder->OnStartRecording.Add(&owner, [&] { ++starts; });
  _recorder->StartRecording().Forget();
  Step(3);
  EXPECT_FALSE(_recorder->IsRecording());
  EXPECT_EQ(starts, 0);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no movie capture")));
  // Stopping after the failed start has only to return without harm.
  _recorder->StopRecording();
}

/// Answers the photo library's authorisation first with `before`, and after a request with `after`.
struct PhotoLibrary : Service<IPhotoLibrary> {
  PhotoLibraryAuthorization GetAuthorization(PhotoLibraryAccess access) const override {
    // Checked at each query: a recording in a sub-folder has to ask for reading and writing, not
    // for adding alone.
    EXPECT_EQ(access, PhotoLibraryAccess::ReadWrite) << "recordings go to a sub-folder";
    return requested ? after : before;
  }
  Task<> RequestAuthorization(PhotoLibraryAccess /*access*/) override {
    // From here on GetAuthorization answers with `after`, as if the visitor had replied to the
    // prompt at once.
    requested = true;
    return {};
  }
  std::filesystem::path PathOf(OutputFolder /*folder*/) const override { return {}; }

  PhotoLibraryAuthorization before{};
  PhotoLibraryAuthorization after{};
  bool requested = false;
};

TEST_F(CaptureTest, ARefusedOrUnavailablePhotoLibraryLeavesTheRecordingsInTheAppsFolder) {
  using enum PhotoLibraryAuthorization;
  struct Case {
    PhotoLibraryAuthorization before;
    PhotoLibraryAuthorization after;
    std::string_view warning;  // none keeps the library
  };
  const auto capture =
      CameraRigInstance::instance()->CaptureCamera->Owner().GetComponent<MovieCapture>();
  capture->outputSubFolder = "Miravo";
  for (const Case& c : {
           Case{Granted, Granted, ""},
           Case{Denied, Denied, "User has denied access"},
           Case{Unavailable, Unavailable, "The photo library is unavailable"},
           Case{Undetermined, Granted, ""},
           Case{Undetermined, Denied, "User has denied access"},
           Case{Undetermined, Undetermined, "still undetermined"},
           // A library that turns out to be unavailable could not take the recording either.
           Case{Undetermined, Unavailable, "The photo library is unavailable"},
       }) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.before) << static_cast<int>(c.after));
    const auto library = Make<PhotoLibrary>();
    library->before = c.before;
    library->after = c.after;
    AppWide<CaptureStorage>().photoLibrary = library;
    // The recorder component sits on the rig and keeps its folder between cases. A refused case
    // moves it to the persistent data, so it is set back before the next one.
    capture->outputFolder = OutputFolder::RelativeToVideos;
    if (_recorder) _recorder->Dispose();
    if (_watermark) _watermark->Dispose();
    Start();
    // Permission is requested just when it is undetermined; an earlier answer, yes or no, is taken
    // as it is.
    EXPECT_EQ(library->requested, c.before == Undetermined);
    if (c.warning.empty()) {
      EXPECT_EQ(capture->outputFolder, OutputFolder::RelativeToVideos);
      EXPECT_THAT(TakeLog(LogLevel::Warning), IsEmpty());
    } else {
      EXPECT_EQ(capture->outputFolder, OutputFolder::RelativeToPersistentData);
      EXPECT_THAT(TakeLog(LogLevel::Warning),
                  ElementsAre(AllOf(
                      testing::StartsWith("CaptureVideoRecordService: "), HasSubstr(c.warning),
                      testing::EndsWith("will use RelativeToPersistentData instead"))));
    }
  }
  // The storage is app-wide, so the test's library is taken out again at the end.
  AppWide<CaptureStorage>().photoLibrary = nullptr;
}

TEST_F(CaptureTest, AnAppPauseStopsTheRecordingAsTheStopButtonDoes) {
  Start();
  int stops = 0;
  Object owner;
  _recorder->OnStopRecording.Add(&owner, [&] { ++stops; });
  _recorder->StopRecording();
  EXPECT_EQ(stops, 0) << "nothing to stop";
  _recorder->StartRecording().Forget();
  Step(3);
  _lifeCycle->OnAppPauseSignal.Raise();
  EXPECT_FALSE(_recorder->IsRecording());
  EXPECT_EQ(stops, 1);
  // The path is known as soon as the recording stops; the file behind it is complete only later,
  // so the test waits for it.
  EXPECT_THAT(_recorder->MediaPath(), testing::EndsWith(".mp4"));
  RunUntil([&] { return _recorder->IsMediaComplete(); });
}

// With the torch setting on, a photo lights the torch for half a second before it and a
// quarter after. Wherever the app pauses, the photo ends as usual; wherever the visitor leaves,
// it is dropped with its scene, and the torch goes out with it. A photo after that works.
TEST_F(CaptureTest, APhotoCutShortByAPauseOrByLeavingPutsTheTorchOut) {
  // At 60 frames a second, 0.5 s is 30 frames of warm-up and 0.25 s is 15 of holding. After the
  // torch lights, frame 5 is in the warm-up, 31 just past it at the read-back and 40 in the
  // holding.
  Settings(R"({"FlashlightPrewarmTimeSecond": 0.5, "FlashlightHoldingTimeSecond": 0.25})");
  _userInfo->record->isFlashLightOn = true;
  const struct {
    const char* stage;
    int frames;  // after the torch lit
  } stages[] = {{"warm-up", 5}, {"read-back", 31}, {"holding", 40}};
  for (const bool leaves : {false, true}) {
    for (const auto& [stage, frames] : stages) {
      SCOPED_TRACE(Format("{0} during the {1}", leaves ? "leaving" : "a pause", stage));
      Start();
      TakeLog(LogLevel::Warning);
      int taken = 0;
      Object owner;
      _photographer->OnScreenshotTaken.Add(&owner, [&] { ++taken; });
      _photographer->StartTakeScreenShot();
      RunUntil([&] { return _torch->isOn; });
      Step(frames);
      // Torch on and no photo announced: the photo really is in progress at the chosen frame, so
      // the case tests what its name says.
      ASSERT_TRUE(_torch->isOn);
      ASSERT_EQ(taken, 0);
      if (leaves) {
        Leave();
        // Even the case cut at frame 5 gets to about 45 frames this way, the length of a whole
        // photo, so one that had lived on would have been announced.
        Step(40);
        EXPECT_FALSE(_torch->isOn);
        EXPECT_EQ(taken, 0);
        continue;
      }
      // The photographer is not given the life-cycle bus; the signal reaches the recorder, and the
      // photo runs on to its usual end.
      _lifeCycle->OnAppPauseSignal.Raise();
      _lifeCycle->OnAppResumeSignal.Raise();
      RunUntil([&] { return taken > 0; });
      EXPECT_FALSE(_torch->isOn);
      EXPECT_EQ(_photographer->ScreenShot()->Width(), kWidth);
      Leave();
    }
  }
  Start();
  int taken = 0;
  Object owner;
  _photographer->OnScreenshotTaken.Add(&owner, [&] { ++taken; });
  _photographer->StartTakeScreenShot();
  RunUntil([&] { return taken > 0; });
  EXPECT_FALSE(_torch->isOn);
}

// A pause stops the recording, which is saved whole; leaving stops the recorder, which sits on
// the camera rig and outlives the scene, and puts the torch out. Nothing announces that
// recording: it never reaches the gallery. A recording after leaving is a movie of its own.
TEST_F(CaptureTest, ARecordingCutShortByAPauseIsSavedAndByLeavingIsStoppedUnannounced) {
  _userInfo->record->isFlashLightOn = true;
  for (const bool leaves : {false, true}) {
    SCOPED_TRACE(leaves ? "leaving" : "a pause");
    Start();
    TakeLog(LogLevel::Warning);
    int stops = 0;
    int saved = 0;
    Object owner;
    _recorder->OnStopRecording.Add(&owner, [&] { ++stops; });
    _recorder->OnSaveRecordingComplete.Add(&owner, [&] { ++saved; });
    _recorder->StartRecording().Forget();
    RunUntil([&] { return _recorder->IsRecording(); });
    Step(30);
    ASSERT_TRUE(_torch->isOn);
    if (leaves) {
      Leave();
    } else {
      _lifeCycle->OnAppPauseSignal.Raise();
    }
    // Checked without a frame in between: the torch and the recorder stop within the call itself.
    EXPECT_FALSE(_torch->isOn);
    EXPECT_FALSE(Recorder()->IsCapturing());
    // Half a second more, in which a late event from the ended services would show up in the
    // counters.
    Step(30);
    EXPECT_EQ(stops, leaves ? 0 : 1);
    if (!leaves) {
      RunUntil([&] { return saved > 0; });
      // Read before Leave, which sets _recorder to null. The file's length has to agree with the
      // clock although the pause cut the recording short.
      EXPECT_NEAR(std::stod(Ffprobe(_recorder->MediaPath(), "stream=duration -select_streams v")),
                  _recorder->CurrentRecordingTime(), 0.2);
      Leave();
    }
    EXPECT_EQ(saved, leaves ? 0 : 1);
  }

  Start();
  _recorder->StartRecording().Forget();
  RunUntil([&] { return _recorder->IsRecording(); });
  Step(30);
  _recorder->StopRecording();
  RunUntil([&] { return _recorder->IsMediaComplete(); });
  // Thirty frames make half a second. Had pictures from the recording cut off by leaving got into
  // this movie, it would be longer.
  EXPECT_NEAR(std::stod(Ffprobe(_recorder->MediaPath(), "stream=duration -select_streams v")), 0.5,
              0.2);
}

TEST_F(CaptureTest, AMaximumOfZeroGivesAFiniteRatio) {
  // The ratio sets the recorded time against the maximum, and a plain division by zero would give
  // infinity or not a number.
  Settings(R"({"VideoRecordSetting": {"VideoRecordingMaxDurationInSecond": 0}})");
  Start();
  TakeLog(LogLevel::Warning);
  _recorder->StartRecording().Forget();
  Step(3);
  const float ratio = _recorder->GetRecordingTimeRatio();
  EXPECT_TRUE(std::isfinite(ratio));
  EXPECT_GE(ratio, 0);
  EXPECT_LE(ratio, 1);
  // Nobody called StopRecording: with a maximum of zero the recording reaches its limit and ends
  // by itself within the three steps.
  EXPECT_FALSE(_recorder->IsRecording());
  RunUntil([&] { return _recorder->IsMediaComplete(); });
}

}  // namespace
}  // namespace miravo
