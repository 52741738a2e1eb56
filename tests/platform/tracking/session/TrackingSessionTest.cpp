/*
 * Tests the tracking session with painted camera pictures and simple trackers in place of real
 * recognition. A test registers a tracker loader for a kind, starts a camera, creates observers,
 * then puts in a picture and runs a frame, over and over. A search begins on one picture and its
 * result is applied a fixed number of frames later, so many tests count frames exactly. The rest
 * covers what ends tracking, such as resets, switches and bad or missing pictures, and what the
 * session offers of the camera itself.
 */
#include <atomic>
#include <thread>

#include "platform/device/CameraFrames.h"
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

// The same marker as the Red line of the dataset: #e6141e is 230, 20, 30, and the size is 0.2.
const Marker kRed{.name = "Red", .color = {230, 20, 30}, .size = 0.2f};

/// Finds nothing, slowly, and counts how many of its searches run at once.
class SlowTracker : public ITargetTracker {
 public:
  // May run on several threads at once, which is what it measures, so its counters are atomic;
  // they are mutable because the interface makes Detect const.
  std::optional<TargetPose> Detect(const tracking::CameraFrame& /*frame*/) const override {
    // The increment returns the new value, so a search counts itself: alone it sees 1.
    const int running = ++_running;
    int most = _most;
    // Raises the maximum without a lock. When the exchange fails, it loads the current value into
    // the local maximum, so the loop ends once this count is stored or another thread has stored
    // one at least as high.
    while (running > most && !_most.compare_exchange_weak(most, running)) {
    }
    // Long enough for a second search, if one were started, to overlap with this one.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    --_running;
    return std::nullopt;
  }
  void Lock(const tracking::CameraFrame& /*frame*/, const TargetPose& /*pose*/) override {}
  TrackedPose Follow(const tracking::CameraFrame& /*frame*/) override { return {}; }
  void Reset() override {}

  int MostAtOnce() const { return _most; }

 private:
  mutable std::atomic<int> _running = 0;
  mutable std::atomic<int> _most = 0;
};

class TrackingSessionTest : public AppTest {
 protected:
  // The member initialisers have run by now, so the session reference is valid. The loader is
  // registered here because an observer of a kind without one fails.
  TrackingSessionTest() {
    session.UseTracker(TargetKind::Image, MarkerTrackerLoader());
    dataset = WriteFile("Markers.txt", "Red #e6141e 0.2\nBlue #1020e0 0.1\n");
  }

  /// An AR camera at the origin, running, with its first picture taken.
  Ref<TrackingCamera> StartCamera() {
    const auto object = SceneObject::Create("ARCamera");
    object->AddComponent<Camera>();
    auto camera = object->AddComponent<TrackingCamera>();
    session.Initialize();
    // A picture without a marker gets the session running and gives the trackers nothing to find.
    Show(std::nullopt);
    return camera;
  }

  Ref<TargetObserver> Observe(std::string target = "Red") {
    auto observer = Await(session.CreateObserver(TargetKind::Image, dataset, std::move(target)));
    // Observers write the same words into one list, so with two of them the events show how many
    // there were and in which order, not whose they were.
    observer->OnTargetFound.Add(observer.Get(), [this] { events.push_back("found"); });
    observer->OnTargetLost.Add(observer.Get(), [this] { events.push_back("lost"); });
    return observer;
  }

  /// Puts a picture in, as the phone's camera does, and runs a frame over it.
  static void Show(std::optional<Vec3> marker, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // One new picture for each frame; without a value the marker is left out.
      AppWide<CameraFrames>().Put(PaintMarker(kRed, marker));
      RunFrames();
    }
  }

  /// The frames until the observer reports its target found.
  int FramesUntilFound(TargetObserver& observer, Vec3 marker) {
    // Counts from 1, the frame of the first picture shown, and gives up after 20 with -1, which no
    // exact count can match.
    for (int frame = 1; frame <= 20; ++frame) {
      Show(marker);
      if (observer.IsFound()) return frame;
    }
    return -1;
  }

  TrackingSession& session = AppWide<TrackingSession>();
  std::filesystem::path dataset;
  std::vector<std::string> events;
};

TEST_F(TrackingSessionTest, RunsOnceInitialisedWithAnEnabledCameraThatHasPictures) {
  const auto object = SceneObject::Create("ARCamera");
  object->AddComponent<Camera>();
  const auto camera = object->AddComponent<TrackingCamera>();
  EXPECT_FALSE(session.IsInitialized());
  session.Initialize();
  // A frame runs without a picture, so being initialised and running can be told apart.
  RunFrames();
  EXPECT_TRUE(session.IsInitialized());
  EXPECT_FALSE(session.IsRunning()) << "no picture yet";

  Show(std::nullopt);
  EXPECT_TRUE(session.IsRunning());
  EXPECT_TRUE(session.DevicePose().IsActive());

  camera->SetEnabled(false);
  // Stopping takes effect at once, with no frame in between.
  EXPECT_FALSE(session.IsRunning());
  camera->SetEnabled(true);
  // The picture from before the stop must not count as a fresh one, so the session stays idle
  // through this frame.
  RunFrames();
  EXPECT_FALSE(session.IsRunning()) << "a restart waits for a picture taken after it";
  Show(std::nullopt);
  EXPECT_TRUE(session.IsRunning());
}

TEST_F(TrackingSessionTest, FindsATargetAFixedNumberOfFramesAfterItsPictureAndFollowsIt) {
  StartCamera()->GetTransform().SetPosition({1, 2, 3});
  const auto observer = Observe();
  std::vector<std::pair<PoseStatus, PoseStatus>> changes;
  observer->OnStatusChanged.Add(observer.Get(), [&](PoseStatus now, PoseStatus before) {
    changes.emplace_back(now, before);
  });

  // The search starts on the first picture and its result comes kDetectionFrames frames later,
  // hence the one added.
  EXPECT_EQ(FramesUntilFound(*observer, {0.1f, -0.05f, 1.5f}),
            1 + TrackingSession::kDetectionFrames);
  EXPECT_THAT(events, ElementsAre("found"));
  // A single change, straight from no pose to tracked, with no state in between.
  EXPECT_THAT(changes, ElementsAre(std::pair(PoseStatus::Tracked, PoseStatus::NoPose)));
  EXPECT_EQ(observer->Status(), PoseStatus::Tracked);
  const auto near = [](Vec3 a, Vec3 b) { return glm::distance(a, b) < 0.03f; };
  EXPECT_PRED2(near, observer->Pose().position, Vec3(0.1f, -0.05f, 1.5f));
  // The camera is at (1, 2, 3) and not turned, so the marker at (0.1, -0.05, 1.5) in front of it
  // lies at (1.1, 1.95, 4.5) in the world.
  EXPECT_PRED2(near, observer->GetTransform().Position(), Vec3(1.1f, 1.95f, 4.5f))
      << "the observer sits on the target in the world";

  // It follows the marker as it moves, from frame to frame.
  for (int step = 1; step <= 5; ++step) Show(Vec3(0.1f + 0.02f * step, -0.05f, 1.5f));
  // Five steps of 0.02 take x from 0.1 to 0.2. That is more than the 3 cm tolerance, so a pose
  // stuck at the start would fail.
  EXPECT_PRED2(near, observer->Pose().position, Vec3(0.2f, -0.05f, 1.5f));

  Show(std::nullopt);
  EXPECT_EQ(observer->Status(), PoseStatus::NoPose);
  EXPECT_THAT(events, ElementsAre("found", "lost"));
  // If the blank picture had started a search, the count would no longer begin at the first
  // picture with the marker.
  EXPECT_EQ(FramesUntilFound(*observer, {0, 0, 1}), 1 + TrackingSession::kDetectionFrames)
      << "a blank picture is not searched";
  EXPECT_THAT(events, ElementsAre("found", "lost", "found"));
}

TEST_F(TrackingSessionTest, ObservesOnlyWhileActiveAndFindsAnewAfterwardsOrAfterAReset) {
  StartCamera();
  const auto observer = Observe();
  const auto blue = Observe("Blue");
  ASSERT_GT(FramesUntilFound(*observer, {0, 0, 1}), 0);
  EXPECT_FALSE(blue->IsFound()) << "another target is not the red one";

  // The status drops at once, but no lost event follows: switching off is the app's own doing.
  observer->Owner().SetActive(false);
  EXPECT_EQ(observer->Status(), PoseStatus::NoPose);
  Show(Vec3(0, 0, 1), 5);
  EXPECT_THAT(events, ElementsAre("found")) << "switched off, it reports nothing";

  observer->Owner().SetActive(true);
  // The marker was in view all the while, yet the full count applies, so no search went on while
  // the observer was off.
  EXPECT_EQ(FramesUntilFound(*observer, {0, 0, 1}), 1 + TrackingSession::kDetectionFrames);
  EXPECT_THAT(events, ElementsAre("found", "found"));

  // A reset, too, clears the pose at once and without a lost event.
  session.DevicePose().Reset();
  EXPECT_EQ(observer->Status(), PoseStatus::NoPose);
  EXPECT_EQ(FramesUntilFound(*observer, {0, 0, 1}), 1 + TrackingSession::kDetectionFrames);
  EXPECT_THAT(events, ElementsAre("found", "found", "found")) << "found anew, and never lost";
}

TEST_F(TrackingSessionTest, AResetByAHandlerMakesEveryTargetFoundAnewAndNotFromBefore) {
  StartCamera();
  const auto first = Observe();
  const auto second = Observe();
  bool isReset = false;
  first->OnTargetFound.Add(first.Get(), [&] {
    // The exchange returns the old value, so the reset happens on the first finding only and the
    // handler does not loop for ever.
    if (!std::exchange(isReset, true)) session.DevicePose().Reset();
  });
  // The first finding comes at frame 1 + kDetectionFrames and is undone within it. The new search
  // starts on the next picture and needs the same number of frames again, which makes 2 + 2 ·
  // kDetectionFrames.
  ASSERT_EQ(FramesUntilFound(*first, {0, 0, 1}), 2 + 2 * TrackingSession::kDetectionFrames);
  EXPECT_TRUE(second->IsFound());
  EXPECT_THAT(events, ElementsAre("found", "found", "found"))
      << "the second is found once, after the reset, and never lost";
}

TEST_F(TrackingSessionTest, ATrackerNeverSearchesTwoPicturesAtOnceAfterAResetOrASwitch) {
  const auto slow = std::make_shared<SlowTracker>();
  // The loader hands out the same tracker whatever file and target are asked for, so the test can
  // read its count afterwards.
  session.UseTracker(TargetKind::Model,
                     [slow](const std::filesystem::path&, const std::string&) { return slow; });
  StartCamera();
  const auto observer =
      Await(session.CreateObserver(TargetKind::Model, dataset, std::string("Statue")));
  // Each picture starts a search, which a reset or a switch drops while it runs.
  for (int frame = 0; frame < 3; ++frame) {
    // A search started here is still asleep when the reset and the next picture come, so that
    // picture must not start another beside it.
    Show(Vec3(0, 0, 1));
    session.DevicePose().Reset();
    Show(Vec3(0, 0, 1));
    observer->Owner().SetActive(false);
    observer->Owner().SetActive(true);
  }
  Show(Vec3(0, 0, 1), 1 + TrackingSession::kDetectionFrames);
  // Equality also shows that at least one search ran; with none the maximum would still be 0.
  EXPECT_EQ(slow->MostAtOnce(), 1);
}

TEST_F(TrackingSessionTest, ACameraThatStopsLosesTheTargetsAndNothingElse) {
  const auto camera = StartCamera();
  const auto observer = Observe();
  ASSERT_GT(FramesUntilFound(*observer, {0, 0, 1}), 0);

  // No pictures are put in during either wait. The first covers half the timeout and the second
  // brings the gap to one and a half.
  RunFor(TrackingSession::kCameraTimeout / 2);
  EXPECT_TRUE(observer->IsFound()) << "a late picture is no lost target";
  RunFor(TrackingSession::kCameraTimeout);
  EXPECT_EQ(observer->Status(), PoseStatus::NoPose);
  EXPECT_THAT(events, ElementsAre("found", "lost"));
  EXPECT_TRUE(camera->IsEnabled());
  EXPECT_EQ(FramesUntilFound(*observer, {0, 0, 1}), 1 + TrackingSession::kDetectionFrames);
}

TEST_F(TrackingSessionTest, ABlackBlankOrFrozenPictureLosesTheTargetAndNothingElse) {
  const auto camera = StartCamera();
  const auto observer = Observe();
  // Takes an ordinary frame for its size and format, then sets every pixel byte to one level.
  const auto solid = [](uint8_t level) {
    CameraFrame frame = PaintMarker(kRed, std::nullopt);
    std::ranges::fill(frame.pixels, level);
    return frame;
  };
  const CameraFrame still = PaintMarker(kRed, Vec3(0.05f, 0, 1));
  struct Case {
    const char* name;
    CameraFrame picture;
    Seconds duration;
  };
  for (const Case& c : {Case{"black", solid(4), kFrame}, Case{"blank", solid(235), kFrame},
                        Case{"frozen", still, TrackingSession::kFrozenTime}}) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(FramesUntilFound(*observer, {0.05f, 0, 1}), 0);
    // The observer and the list are shared by the three cases, so the finding that opens a case is
    // dropped here.
    events.clear();
    const auto show = [&](Seconds duration) {
      // The duration is rounded to whole frames. For black and blank, 0.8 gives one frame and 0.25
      // none, so a single picture has to lose the target. For the frozen case the two calls add up
      // to 1.05 of kFrozenTime, with the target still there after 0.8.
      for (int frame = 0; frame < std::lround(duration / kFrame); ++frame) {
        AppWide<CameraFrames>().Put(c.picture);
        RunFrames();
      }
    };
    show(c.duration * 0.8);
    if (c.duration > kFrame) EXPECT_TRUE(observer->IsFound()) << "a still scene for a while";
    show(c.duration * 0.25);
    EXPECT_EQ(observer->Status(), PoseStatus::NoPose);
    EXPECT_THAT(events, ElementsAre("lost"));
    EXPECT_TRUE(session.IsRunning());
    EXPECT_TRUE(camera->IsEnabled());

    // The bad picture goes on for half a second, with neither a second loss nor a finding.
    show(Seconds(0.5));
    EXPECT_THAT(events, ElementsAre("lost")) << "nothing is searched for meanwhile";
    // The marker has moved from (0.05, 0, 1) to (0, 0.05, 1), so this picture differs from the
    // frozen one.
    EXPECT_EQ(FramesUntilFound(*observer, {0, 0.05f, 1}), 1 + TrackingSession::kDetectionFrames)
        << "found again in the first good picture";
    EXPECT_THAT(events, ElementsAre("lost", "found"));
  }
}

TEST_F(TrackingSessionTest, ABadDatasetOrAnUnknownKindFailsTheObserverWithTheReason) {
  const auto failure = [&](TargetKind kind, std::filesystem::path file, std::string target) {
    // Creating an observer never throws here for a bad dataset: the error is kept in the task and
    // comes out of Get once the task is done.
    const auto task = session.CreateObserver(kind, std::move(file), std::move(target));
    RunUntil([&] { return task.IsDone(); });
    try {
      task.Get();
    } catch (const Error& error) {
      return std::string(error.what());
    }
    // A text rather than a failure, so the matcher prints it beside the reason it expected.
    return std::string("no error");
  };
  EXPECT_THAT(failure(TargetKind::Image, Folder() / "None.txt", "Red"),
              HasSubstr("None.txt is missing"));
  EXPECT_THAT(failure(TargetKind::Image, WriteFile("Bad.txt", "Red ff0000\n"), "Red"),
              HasSubstr("Bad.txt is corrupt"));
  EXPECT_THAT(failure(TargetKind::Image, dataset, "Green"), HasSubstr("no target \"Green\""));
  // The dataset is good and has the target; what is lacking is a loader for the kind Area.
  EXPECT_THAT(failure(TargetKind::Area, dataset, "Red"),
              HasSubstr("No tracker follows targets of the kind Area"));
}

TEST_F(TrackingSessionTest, GivesTheLatestPictureInAnOfferedFormatOncePerPicture) {
  using tracking::ImagePixelFormat;
  EXPECT_EQ(session.GetCameraImage(ImagePixelFormat::Rgb888), nullptr) << "not running";
  StartCamera();
  const auto gray = session.GetCameraImage(ImagePixelFormat::Grayscale);
  ASSERT_NE(gray, nullptr);
  EXPECT_EQ(gray->Width(), 320);
  EXPECT_EQ(gray->Row(0)[0], 128);
  // Asked again during the same picture, the session returns the same image and does not convert
  // twice.
  EXPECT_EQ(session.GetCameraImage(ImagePixelFormat::Grayscale), gray);

  // A format has to be offered through SetFrameFormat first; until then the answer is null even
  // while the session runs.
  EXPECT_EQ(session.GetCameraImage(ImagePixelFormat::Rgba8888), nullptr);
  EXPECT_TRUE(session.SetFrameFormat(ImagePixelFormat::Rgba8888, true));
  const auto rgba = session.GetCameraImage(ImagePixelFormat::Rgba8888);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->Stride(), 320 * 4);

  Show(Vec3(0, 0, 1));
  EXPECT_NE(session.GetCameraImage(ImagePixelFormat::Grayscale), gray) << "a new picture";
}

TEST_F(TrackingSessionTest, FocusesOnlyInWaysThatTheCameraCan) {
  EXPECT_TRUE(session.SetFocusMode(FocusMode::TriggerAuto));
  // A refused mode changes nothing, so the one set before is still in force.
  EXPECT_FALSE(session.SetFocusMode(FocusMode::Macro));
  EXPECT_EQ(session.GetFocusMode(), FocusMode::TriggerAuto);

  AppWide<Screen>().SetSize(400, 800);
  // The position is in pixels of the 400 by 800 screen, which is why an x of 500 is refused next.
  EXPECT_TRUE(session.SetRegionOfInterest({{100, 200}, 0.25f}));
  EXPECT_FALSE(session.SetRegionOfInterest({{500, 200}, 0.25f})) << "off the screen";
  session.capabilities.focusRegions = false;
  EXPECT_FALSE(session.SetRegionOfInterest({{100, 200}, 0.25f}));
  // Neither refusal replaced the region that was accepted.
  EXPECT_EQ(session.GetRegionOfInterest(), (RegionOfInterest{{100, 200}, 0.25f}));
  session.SetDefaultRegionOfInterest();
  // The default is the middle of the screen, (200, 400), at size 1, and it can be set even without
  // focus regions.
  EXPECT_EQ(session.GetRegionOfInterest(), (RegionOfInterest{{200, 400}, 1}));
}

TEST_F(TrackingSessionTest, ATorchNeedsTheCameraServiceOfAnAndroidPhone) {
  // The request fails by its return value and a logged warning, not by an exception, and the torch
  // still reads as off.
  EXPECT_FALSE(session.SetTorch(true));
  EXPECT_FALSE(session.IsTorchOn());
  EXPECT_THAT(TakeLog(LogLevel::Warning), Contains(HasSubstr("camera service")));
}

}  // namespace
}  // namespace miravo
