/*
 * Checks three things that change what a camera shows: the exposure value on the video
 * background's material, the projection turned to suit the screen's orientation, and the
 * post-process profile loaded onto a volume. The tests build their own scene objects and drive the
 * code through the app-wide screen, tracking session and render pipeline, raising the pipeline's
 * camera events by hand in place of real renders. The post-process tests read the captured log as
 * well, since a failed setup shows itself there and not in a return value.
 */
#include "ar/camera/ArEngineExposureController.h"
#include "ar/camera/CameraOrientationRotator.h"
#include "ar/camera/PostProcessProfile.h"
#include "content/config/AppConfigModels.h"
#include "platform/render/drawing/Camera.h"
#include "platform/render/drawing/RenderPipeline.h"
#include "platform/render/materials/Material.h"
#include "platform/render/post/PostProcessVolume.h"
#include "platform/render/post/VolumeProfile.h"
#include "platform/scene/SceneObject.h"
#include "platform/tracking/session/TrackingCamera.h"
#include "platform/tracking/session/TrackingSession.h"
#include "support/AppTest.h"
#include "support/tracking/MarkerTracker.h"

namespace miravo {
namespace {

using enum TransformOperation;

/// Has one profile, at "Looks/Venue".
class ProfileLoader : public Service<IAssetLoader> {
 public:
  using IAssetLoader::LoadAsset;
  Task<Ref<Asset>> LoadAsset(const AssetType* /*type*/, std::string path) override {
    // Any path but the one known yields a null asset and not an exception.
    co_return path == "Looks/Venue" ? Ref<Asset>(profile) : nullptr;
  }
  Task<Ref<Template>> LoadGameObject(std::string /*path*/) override { co_return nullptr; }
  void CleanAssetCache() override {}

  Ref<VolumeProfile> profile = Make<VolumeProfile>();
};

class ArCamera : public Service<ICameraProvider> {
 public:
  explicit ArCamera(Ref<miravo::Camera> camera) : _camera(std::move(camera)) {}
  Ref<miravo::Camera> Camera() const override { return _camera; }
  // There is no capture camera, so the profile has to find its volume through Camera().
  Ref<miravo::Camera> CaptureCamera() const override { return nullptr; }

 private:
  Ref<miravo::Camera> _camera;
};

class CameraLookTest : public AppTest {
 protected:
  // A new scene object is made on each call. Tests add further components through Owner(), which
  // puts them beside this camera; a camera from a fresh call has none of them.
  Ref<Camera> MakeCamera() { return SceneObject::Create("Camera")->AddComponent<Camera>(); }
};

TEST_F(CameraLookTest, AnExposureSetBeforeTheStartReachesTheBackgroundWhenItStarts) {
  const auto controller = Make<ArEngineExposureController>();
  controller->Initialize();
  // No background exists yet, so the controller has to keep the value itself until the service
  // starts.
  controller->SetExposure(-1.5f);

  // The tracking camera and the session are both in place before ServiceStart, after which the
  // background must already carry the controller's material and the earlier -1.5.
  const auto eye = MakeCamera()->Owner().AddComponent<TrackingCamera>();
  AppWide<TrackingSession>().Initialize();
  controller->ServiceStart();

  VideoBackground& background = eye->Background();
  EXPECT_EQ(background.GetMaterial(), controller->GetMaterial());
  EXPECT_TRUE(background.IsRendering());
  EXPECT_EQ(background.GetMaterial()->GetFloat("_Exposure"), -1.5f);
  controller->SetExposure(2);
  EXPECT_EQ(background.GetMaterial()->GetFloat("_Exposure"), 2) << "not clamped";
  controller->Dispose();
}

TEST_F(CameraLookTest, TurnsTheProjectionByTheScreenAndTheConfiguredOrientation) {
  using enum ScreenOrientation;
  struct Case {
    ScreenOrientation screen, configured;
    bool flipHorizontally;
    TransformOperation expected;
  };
  const auto rotator = MakeCamera()->Owner().AddComponent<CameraOrientationRotator>();
  // Portrait against LandscapeLeft is a quarter turn, and swapping the two reverses its direction:
  // RotateCW becomes RotateCCW. Opposite portraits need a half turn, FlipAll, while equal
  // orientations or a configured AutoRotation need none. The horizontal flip changes the first
  // case from RotateCW to the operation with value 5, which is written as a cast.
  for (const Case& c : {Case{Portrait, LandscapeLeft, false, RotateCW},
                        Case{Portrait, LandscapeLeft, true, static_cast<TransformOperation>(5)},
                        Case{LandscapeRight, LandscapeRight, false, None},
                        Case{LandscapeLeft, Portrait, false, RotateCCW},
                        Case{PortraitUpsideDown, Portrait, false, FlipAll},
                        Case{Portrait, AutoRotation, false, None}}) {
    AppWide<Screen>().SetOrientation(c.screen);
    rotator->SetOrientation(c.configured);
    rotator->SetFlipHorizontally(c.flipHorizontally);
    EXPECT_EQ(rotator->Operation(), c.expected)
        << EnumName(c.screen) << " / " << EnumName(c.configured);
  }

  const Mat4 m(1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 5, 0, 0, 0, 0, 6);
  // Mat4 is filled column by column, so column 0 is (1, 2, 0, 0) and column 1 is (3, 4, 0, 0).
  // Swapping puts (3, 4) first, and negating that column gives (-3, -4), with (1, 2) left as
  // column 1.
  const Mat4 turned = CameraOrientationRotator::Transform(static_cast<TransformOperation>(5), m);
  EXPECT_EQ(turned[0], Vec4(-3, -4, 0, 0)) << "swapped, then the first column negated";
  EXPECT_EQ(turned[1], Vec4(1, 2, 0, 0));
}

TEST_F(CameraLookTest, TurnsOnlyWhileItsCameraRendersWhenAskedToAndRestoresTheCulling) {
  AppWide<Screen>().SetOrientation(ScreenOrientation::Portrait);
  const auto camera = MakeCamera();
  const auto rotator = camera->Owner().AddComponent<CameraOrientationRotator>();
  rotator->SetOrientation(ScreenOrientation::LandscapeLeft);
  // Without render-only mode the turned projection is in place at once, with no render needed.
  EXPECT_NE(camera->Projection(), camera->DefaultProjection());

  rotator->SetRenderOnly(true);
  EXPECT_EQ(camera->Projection(), camera->DefaultProjection()) << "between renders";
  auto& pipeline = AppWide<RenderPipeline>();
  // In render-only mode the turn lasts from this event to the matching end event for the same
  // camera. Both the projection and the culling flag have to be back to normal after the end, or
  // whatever is drawn next would inherit them.
  pipeline.OnBeginCamera.Raise(*camera);
  EXPECT_EQ(camera->Projection(),
            CameraOrientationRotator::Transform(RotateCW, camera->DefaultProjection()));
  EXPECT_TRUE(pipeline.invertCulling) << "a turned picture is mirrored once";
  pipeline.OnEndCamera.Raise(*camera);
  EXPECT_FALSE(pipeline.invertCulling);
  EXPECT_EQ(camera->Projection(), camera->DefaultProjection());

  // Turning the phone to the configured orientation undoes it.
  rotator->SetRenderOnly(false);
  rotator->SetOrientation(ScreenOrientation::Portrait);
  // The rotator itself is not called here, so the changed projection shows that it follows the
  // screen's orientation.
  AppWide<Screen>().SetOrientation(ScreenOrientation::LandscapeLeft);
  EXPECT_NE(camera->Projection(), camera->DefaultProjection());
  AppWide<Screen>().SetOrientation(ScreenOrientation::Portrait);
  EXPECT_EQ(camera->Projection(), camera->DefaultProjection());
  // With nothing to turn, beginning a render must leave the culling alone.
  pipeline.OnBeginCamera.Raise(*camera);
  EXPECT_FALSE(pipeline.invertCulling);
}

TEST_F(CameraLookTest, APostProcessSetupWithoutModelLogsAnErrorAndWithoutPathANote) {
  // Neither a loader nor a camera provider is given, so both checks on the model have to come
  // before the first use of either.
  PostProcessProfile profile(nullptr, nullptr);
  profile.Setup(nullptr);
  // Taking the errors also removes them, which is why the second setup can expect an empty list.
  EXPECT_THAT(TakeErrors(),
              ElementsAre("LensViewSettingDataModel is null. Cannot setup post process profile."));
  profile.Setup(Make<LensViewSettingDataModel>());
  EXPECT_THAT(TakeErrors(), IsEmpty());
  EXPECT_THAT(TakeLog(LogLevel::Info),
              Contains("PostProcessProfilePath is null. Cannot setup post process profile."));
}

TEST_F(CameraLookTest, APostProcessSetupPutsTheNamedProfileOnTheArCamerasVolume) {
  const auto loader = Make<ProfileLoader>();
  const auto model = Make<LensViewSettingDataModel>();
  model->PostProcessProfilePath = "Looks/Venue";

  const auto camera = MakeCamera();
  const auto volume = camera->Owner().AddComponent<PostProcessVolume>();
  Make<PostProcessProfile>(loader, Make<ArCamera>(camera))->Setup(model);
  // The load runs as a task, so the volume gets its profile some time after Setup was called.
  RunUntil([&] { return volume->profile != nullptr; });
  EXPECT_EQ(volume->profile, loader->profile);

  // This camera's object has no volume. The failure comes up inside the task, so it reaches the
  // test as a logged error once frames have run.
  Make<PostProcessProfile>(loader, Make<ArCamera>(MakeCamera()))->Setup(model);
  RunFrames();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no post-processing volume"))) << "unhandled";
}

}  // namespace
}  // namespace miravo
