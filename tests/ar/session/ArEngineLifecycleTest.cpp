/*
 * Drives an ArEngineLifecycle through start, stop, disposal, target loading and focusing, and
 * checks the results on the app-wide TrackingSession. The fixture builds a camera rig, writes a
 * one-poster dataset and initializes the lifecycle, so a test body begins with the session
 * stopped. A start needs pictures from the camera, so WithCamera puts one into CameraFrames on
 * each pass while it waits for a task.
 */
#include "ar/camera/CameraRigInstance.h"
#include "ar/session/ArEngineDefinition.h"
#include "ar/session/ArEngineLifecycle.h"
#include "ar/session/ArEngineTargetObject.h"
#include "platform/core/loop/Clock.h"
#include "platform/render/Screen.h"
#include "platform/render/drawing/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/tracking/session/TargetObserver.h"
#include "platform/tracking/session/TrackingCamera.h"
#include "platform/tracking/session/TrackingSession.h"
#include "support/AppTest.h"
#include "support/tracking/MarkerTracker.h"

namespace miravo {
namespace {

// Has to agree with the dataset line the fixture writes: 230, 20, 30 is e6141e in hex, and the
// name and size are the same. Change both together, or the painted marker is no longer the loaded
// one.
const Marker kRed{.name = "Poster", .color = {230, 20, 30}, .size = 0.3f};

// Is a target definition but no ArEngineDefinition, which is what makes the load answer null with
// "Invalid target definition".
class OtherDefinition : public Object, public IObjectTargetDefinition {};

class ArEngineLifecycleTest : public AppTest {
 protected:
  ArEngineLifecycleTest() {
    AppWide<TrackingSession>().UseTracker(TargetKind::Image, MarkerTrackerLoader());
    dataset = WriteFile("Download/Park/Asset/Posters.txt", "Poster #e6141e 0.3\n");
    const auto rig = SceneObject::Create("Rig");
    const auto ar = SceneObject::Create("ARCamera", rig)->AddComponent<Camera>();
    // Starts switched off so that a test can see Initialize switch it on.
    ar->SetEnabled(false);
    const auto capture = SceneObject::Create("CaptureCamera", rig)->AddComponent<Camera>();
    rig->AddComponent<CameraRigInstance>([&](CameraRigInstance& instance) {
      instance.ARCamera = ar;
      instance.CaptureCamera = capture;
    });
    // Comes after the rig is built, because the lifecycle takes both cameras from it.
    lifecycle->Initialize();
  }

  /// Runs frames with the phone's camera sending a picture in each, until the task is done.
  template <class T>
  T WithCamera(const Task<T>& task, std::optional<Vec3> marker = std::nullopt) {
    // The picture goes in before the check, so even the first pass delivers one. Get throws the
    // error of a failed task, which ends the test at the call that waited.
    RunUntil([&] {
      AppWide<CameraFrames>().Put(PaintMarker(kRed, marker));
      return task.IsDone();
    });
    return task.Get();
  }

  Ref<ArEngineLifecycle> lifecycle = Make<ArEngineLifecycle>();
  std::filesystem::path dataset;
};

TEST_F(ArEngineLifecycleTest, TakesTheRigsCamerasAndPutsTheSessionsEyeOnTheArCameraSwitchedOff) {
  const auto rig = CameraRigInstance::instance();
  EXPECT_EQ(lifecycle->Camera(), rig->ARCamera);
  EXPECT_EQ(lifecycle->CaptureCamera(), rig->CaptureCamera);
  EXPECT_TRUE(rig->ARCamera->IsEnabled());
  ASSERT_TRUE(lifecycle->Behaviour());
  EXPECT_EQ(&lifecycle->Behaviour()->Owner(), &rig->ARCamera->Owner());
  EXPECT_FALSE(lifecycle->Behaviour()->IsEnabled());
  EXPECT_FALSE(AppWide<TrackingSession>().IsRunning());
}

TEST_F(ArEngineLifecycleTest, StartsNoSoonerThanAFewTenthsAndAgainAfterAStop) {
  int started = 0;
  lifecycle->OnServiceStarted.Add(lifecycle.Get(), [&] { ++started; });
  const double before = AppWide<Clock>().Time();
  WithCamera(lifecycle->StartService());
  // Pictures arrive from the first frame on, so this wait is the start's own minimum and not a
  // slow camera.
  EXPECT_GE(AppWide<Clock>().Time() - before, 0.3 - kTimeTolerance);
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(AppWide<TrackingSession>().IsRunning());
  EXPECT_EQ(AppWide<TrackingSession>().GetFocusMode(), FocusMode::ContinuousAuto);

  Await(lifecycle->StopService());
  EXPECT_FALSE(AppWide<TrackingSession>().IsRunning());
  EXPECT_FALSE(lifecycle->Behaviour()->Background().IsRendering());

  WithCamera(lifecycle->StartService());
  EXPECT_EQ(started, 2);
  EXPECT_TRUE(lifecycle->Behaviour()->Background().IsRendering()) << "the camera shows again";
}

// The visitor leaves with the session running: the scene's end stops it, and the next visit's
// session starts on the same rig.
TEST_F(ArEngineLifecycleTest, TheScenesEndStopsARunningSession) {
  WithCamera(lifecycle->StartService());
  lifecycle->Dispose();
  EXPECT_FALSE(AppWide<TrackingSession>().IsRunning());
  EXPECT_FALSE(lifecycle->Behaviour()->Background().IsRendering());

  // The rig is still the fixture's, so this second Initialize meets an AR camera that the first
  // lifecycle has already set up.
  const auto next = Make<ArEngineLifecycle>();
  next->Initialize();
  WithCamera(next->StartService());
  EXPECT_TRUE(AppWide<TrackingSession>().IsRunning());
  next->Dispose();
}

TEST_F(ArEngineLifecycleTest, FailsTheStartWhenTheCameraSendsNothingForTenSeconds) {
  const auto start = lifecycle->StartService();
  // No pictures are put in here. With the timeout at 10 seconds, the start is still pending at 9.5
  // and has failed by 10.5.
  RunFor(ArEngineLifecycle::kStartTimeout - 0.5s);
  EXPECT_FALSE(start.IsDone());
  RunFor(1s);
  ASSERT_TRUE(start.HasFailed());
  EXPECT_THAT([&] { start.Get(); }, ThrowsMessage<ArSessionStartError>(
                                        HasSubstr("10 seconds for a picture from the camera")));
}

TEST_F(ArEngineLifecycleTest, LoadsTargetsThatAreFoundWithTheirQuality) {
  EXPECT_EQ(Await(lifecycle->LoadObjectTargetAsync(Make<OtherDefinition>())), nullptr);
  // The name and dataset are good, so the type 7 alone causes the null and the second error.
  EXPECT_EQ(Await(lifecycle->LoadObjectTargetAsync(
                Make<ArEngineDefinition>(static_cast<TargetType>(7), "Poster", dataset.string()))),
            nullptr);
  EXPECT_THAT(TakeErrors(), ElementsAre("Invalid target definition", "Invalid target type"));

  WithCamera(lifecycle->StartService());
  const Ref<IObjectTarget> loaded = WithCamera(lifecycle->LoadObjectTargetAsync(
      Make<ArEngineDefinition>(TargetType::ImageTarget, "Poster", dataset.string())));
  ASSERT_TRUE(loaded);
  auto& target = static_cast<ArEngineTargetObject&>(*loaded);
  EXPECT_EQ(target.Label(), "Poster");
  EXPECT_EQ(target.gameObject()->Name(), "Poster");
  EXPECT_EQ(target[0].Get(), loaded.Get());
  EXPECT_EQ(target[1], nullptr);
  EXPECT_EQ(target.Count(), 1);
  // Loading ran on pictures painted without a marker position, so nothing is tracked yet.
  EXPECT_EQ(target.TrackedQuality(), 0);

  std::vector<float> qualities;
  target.AddTrackedQualityChanged({lifecycle.Get(), [&](float q) { qualities.push_back(q); }});
  RunUntil(
      [&] {
        AppWide<CameraFrames>().Put(PaintMarker(kRed, Vec3(0, 0, 2)));
        return target.TrackedQuality() > 0;
      },
      30);
  EXPECT_EQ(target.TrackedQuality(), 1);
  // Exactly one call: the quality goes from 0 straight to 1, and frames that leave it unchanged
  // report nothing.
  EXPECT_THAT(qualities, ElementsAre(1.0f));
  EXPECT_NEAR(target.transform().Position().z, 2, 0.05) << "the AR camera stands at the origin";

  target.RemoveTrackedQualityChanged(lifecycle.Get());
  // Removing the last quality handler must also release the target's own subscription to its
  // observer.
  EXPECT_FALSE(target.Observer()->OnStatusChanged.HasHandlers());
  target.Dispose();
  RunFrames();
  EXPECT_FALSE(target.gameObject());
}

TEST_F(ArEngineLifecycleTest, AQualityFollowsTheTrackingStatus) {
  EXPECT_EQ(ArEngineTargetObject::QualityOf(PoseStatus::NoPose), 0);
  EXPECT_EQ(ArEngineTargetObject::QualityOf(PoseStatus::Limited), 0.25f);
  // The cast values 2 and 9 must give 0, so a status without a quality of its own counts as not
  // tracked.
  EXPECT_EQ(ArEngineTargetObject::QualityOf(static_cast<PoseStatus>(2)), 0);
  EXPECT_EQ(ArEngineTargetObject::QualityOf(PoseStatus::Tracked), 1);
  EXPECT_EQ(ArEngineTargetObject::QualityOf(PoseStatus::ExtendedTracked), 0.75f);
  EXPECT_EQ(ArEngineTargetObject::QualityOf(static_cast<PoseStatus>(9)), 0);
}

TEST_F(ArEngineLifecycleTest, ATapFocusesThereOrOnTheWholePictureWhereTheCameraCannot) {
  TrackingSession& session = AppWide<TrackingSession>();
  AppWide<Screen>().SetSize(540, 1170);
  lifecycle->SetFocusRegion({100, 300}, 0.25f);
  EXPECT_EQ(session.GetRegionOfInterest(), (RegionOfInterest{{100, 300}, 0.25f}));
  EXPECT_EQ(session.GetFocusMode(), FocusMode::TriggerAuto);

  // x = 900 lies beyond the screen's width of 540, so the region is refused with a log line.
  lifecycle->SetFocusRegion({900, 300}, 0.25f);
  EXPECT_THAT(TakeLog(LogLevel::Info),
              Contains(HasSubstr("Failed to set Focus Mode for region (center: (900, 300)")));

  session.capabilities.focusRegions = false;
  lifecycle->SetFocusRegion({100, 300}, 0.25f);
  EXPECT_THAT(TakeLog(LogLevel::Info), Contains("Focus region supported: False"));
  // Without region support the focus falls back to the middle of the screen, 540 / 2 = 270 and
  // 1170 / 2 = 585, with radius 1.
  EXPECT_EQ(session.GetRegionOfInterest(), (RegionOfInterest{{270, 585}, 1}));
}

}  // namespace
}  // namespace miravo
