#include "ar/camera/CameraRigInstance.h"
#include "ar/camera/ICameraProvider.h"
#include "ar/camera/IFlashLightProvider.h"
#include "ar/state/ISystemStateManager.h"
#include "content/bundles/IAssetLoader.h"
#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "hostbridge/messaging/HostLifeCycleEventSignalBus.h"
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
#include "shell/ShellComponents.h"
#include "shell/records/UpdatableRepository.h"
#include "shell/records/UserRecords.h"
#include "support/PictureTest.h"

namespace miravo {
namespace {

constexpr int kWidth = 60;
constexpr int kHeight = 100;

/// Serves the lens-view settings from their text.
struct LensViewSettings : Service<IConfigLoader> {
  Task<Ref<Object>> GetModelAsync(const ConfigModelType* type, bool) override {
    return TaskOf(type->parse(text, "lensViewSetting"));
  }
  std::string text;
};

/// Serves the watermark, a green picture twice as wide as high.
struct WatermarkAsset : Service<IAssetLoader> {
  Task<Ref<Template>> LoadGameObject(std::string) override { return TaskOf(Ref<Template>()); }
  void CleanAssetCache() override {}
  Task<Ref<Asset>> LoadAsset(const AssetType*, std::string path) override {
    ++loads;
    Bitmap picture(40, 20);
    picture.Fill({0, 1, 0});
    return TaskOf(path == "Watermark" ? Ref<Asset>(Make<Sprite>(Make<Texture>(picture)))
                                      : Ref<Asset>());
  }
  int loads = 0;
};

struct Torch : Service<IFlashLightProvider> {
  void SetOperatingCamera(std::string) override {}
  void SetFlashLight(bool enable) override { isOn = enable; }
  void SetFlashLightLevel(float) override {}
  bool isOn = false;
};

/// Answers a frame later, as a stored record does.
struct UserInfo : Service<IUpdatableRepository<UserInfoModel>> {
  Task<> Update(Ref<UserInfoModel> instance) override {
    record = std::move(instance);
    return {};
  }
  Task<Ref<UserInfoModel>> GetAsync() override { return Read(); }
  Task<Ref<UserInfoModel>> Read() {
    co_await NextFrame();
    co_return record;
  }
  Ref<UserInfoModel> record = [] {
    auto stored = Make<UserInfoModel>();
    stored->isFlashLightOn = false;
    return stored;
  }();
};

struct Cameras : Service<ICameraProvider> {
  Ref<miravo::Camera> Camera() const override { return CameraRigInstance::instance()->ARCamera; }
  Ref<miravo::Camera> CaptureCamera() const override {
    return CameraRigInstance::instance()->CaptureCamera;
  }
};

struct AtTheLandingPage : Service<ISystemStateManager> {
  SystemState CurrentState() const override { return SystemState::LandingPage; }
  SystemState PreviousState() const override { return SystemState::LandingPage; }
  void ReportSystemStateChange(SystemState) override {}
};

/// The project's camera rig, with an AR view that is all red and a blue button in the middle of
/// the screen.
class CaptureTest : public PictureTest {
 protected:
  CaptureTest() : PictureTest(kWidth, kHeight) {
    RegisterWidgetComponents();
    RegisterShellComponents();
    RegisterMediaComponents();
    AppWide<CaptureStorage>().persistentData = Folder() / "files";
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
    Build(R"({"name": "Buttons", "layer": 5, "Canvas": {"sortingOrder": 10}, "children": [
      {"name": "Shutter", "RectTransform": {"size": [20, 20]},
       "RoundedImage": {"color": "#0000ff", "radius": 0}}]})");
    Settings(R"({"VideoRecordSetting": {"VideoRecordingMaxDurationInSecond": 15},
      "WatermarkSettings": {"AssetPath": "Watermark", "PaddingFromCorner": [0, 0],
        "MaxWidthPercent": 0.5, "MaxHeightPercent": 0.5}})");
  }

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

  /// Runs frames as the AR scope does, ticking the recorder in each.
  void Step(int count) {
    for (int frame = 0; frame < count; ++frame) {
      _recorder->Tick();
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
  WritePng(_photographer->ScreenShot()->ReadPixels(), file);
  const Bitmap photo = ReadPicture(file);
  EXPECT_EQ(photo.Width(), kWidth);
  EXPECT_EQ(photo.Height(), kHeight);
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
  EXPECT_EQ(_assets->loads, 1) << "both services set the one watermark up";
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
  EXPECT_THAT(photo.At(kHeight - 5, 5), IsColor(kGreen));
  EXPECT_THAT(photo.At(5, 5), IsColor(kRed));
}

TEST_F(CaptureTest, ARecordingIsAMovieOfTheScreensSizeAndTheRecordingClocksLength) {
  Start();
  int saved = 0;
  Object owner;
  _recorder->OnSaveRecordingComplete.Add(&owner, [&] { ++saved; });
  const Task<> starting = _recorder->StartRecording();
  Step(1);
  ASSERT_TRUE(starting.IsDone());
  ASSERT_TRUE(_recorder->IsRecording());
  Step(60);
  _recorder->StopRecording();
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
  _recorder->StartRecording().Forget();
  Step(3);
  EXPECT_EQ(starts, 1);
  _recorder->StopRecording();
  RunUntil([&] { return _recorder->IsMediaComplete(); });
  EXPECT_EQ(FilesIn(Folder() / "files").size(), 1);
}

TEST_F(CaptureTest, WithoutARecorderStartingStopsAtItsError) {
  CameraRigInstance::instance()->CaptureCamera->Owner().GetComponent<MovieCapture>()->Destroy();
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
  _recorder->StopRecording();
}

TEST_F(CaptureTest, AMaximumOfZeroGivesAFiniteRatio) {
  Settings(R"({"VideoRecordSetting": {"VideoRecordingMaxDurationInSecond": 0}})");
  Start();
  TakeLog(LogLevel::Warning);
  _recorder->StartRecording().Forget();
  Step(3);
  const float ratio = _recorder->GetRecordingTimeRatio();
  EXPECT_TRUE(std::isfinite(ratio));
  EXPECT_GE(ratio, 0);
  EXPECT_LE(ratio, 1);
  EXPECT_FALSE(_recorder->IsRecording());
  RunUntil([&] { return _recorder->IsMediaComplete(); });
}

}  // namespace
}  // namespace miravo
