#include <bit>

#include "platform/core/base/DateTime.h"
#include "platform/core/base/Digests.h"
#include "platform/core/loop/Clock.h"
#include "platform/device/CameraFrames.h"
#include "platform/render/Screen.h"
#include "platform/render/drawing/Camera.h"
#include "platform/render/materials/Material.h"
#include "platform/render/objects/MeshRenderer.h"
#include "platform/render/pictures/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/tracking/image/ImageTarget.h"
#include "platform/tracking/image/ImageTargetTracker.h"
#include "platform/tracking/session/TargetObserver.h"
#include "platform/tracking/session/TrackingCamera.h"
#include "platform/tracking/session/TrackingSession.h"
#include "player/camera/Park.h"
#include "support/PictureTest.h"

namespace miravo {
namespace {

const ParkPoster& Poster() { return Park::Posters()[0]; }

/// The park at noon, and the module's side of tracking its first poster: an AR camera at the
/// origin and an observer of the poster's image target, made from its picture. Each of the park's
/// posters is a target of the dataset, named as in the park.
class ParkTrackingTest : public PictureTest {
 protected:
  ParkTrackingTest() {
    tracking::Dataset dataset;
    for (const ParkPoster& each : Park::Posters()) {
      const Bitmap poster = each.Picture().ConvertedTo(PixelFormat::Rgba8);
      dataset.targets.push_back(tracking::MakeImageTarget(
          tracking::CameraImage(poster.Bytes(), poster.Width(), poster.Height(),
                                tracking::ImagePixelFormat::Rgba8888),
          std::string(each.name), each.size.x));
    }
    _dataset = Folder() / "Posters.xml";
    tracking::WriteDataset(dataset, _dataset);
    AppWide<TrackingSession>().UseTracker(TargetKind::Image, ImageTrackerLoader());
    AppWide<TrackingSession>().Initialize();
  }

  struct Tracking {
    std::unique_ptr<Park> park;
    Ref<SceneObject> eye;
    Ref<TargetObserver> observer;

    Tracking() = default;
    Tracking(Tracking&&) = default;
    ~Tracking() {
      if (observer) observer->Owner().DestroyNow();
      if (eye) eye->DestroyNow();
    }
  };

  /// A new park, with its sensor noise from the start, and the module tracking its poster from
  /// the park camera's first picture on.
  /// `utc` sets the light: the park is eight hours ahead of UTC, and its light follows park time.
  Tracking Start(const ParkPoster& poster = Poster(),
                 std::string_view utc = "2026-06-01T04:00:00") const {
    Tracking tracking;
    // Loading takes a number of frames that depends on the worker, before the park's first.
    tracking.observer = Await(AppWide<TrackingSession>().CreateObserver(TargetKind::Image, _dataset,
                                                                        std::string(poster.name)));
    AppWide<Clock>().SetUtcNow(*ParseDateTime(std::string(utc)));
    tracking.park = std::make_unique<Park>();
    Stand(*tracking.park, 0);
    RunFrames();
    tracking.eye = SceneObject::Create("ARCamera");
    tracking.eye->AddComponent<Camera>()->cullingMask.bits &= ~(1u << Park::kLayer);
    tracking.eye->AddComponent<TrackingCamera>();
    return tracking;
  }

  /// A metre and a half in front of the poster, swaying a little.
  static void Stand(Park& park, int frame) {
    const float sway = 0.15f * std::sin(frame / 7.0f);
    park.Walker().Stand(Poster().centre + Vec3(sway, -0.1f, -1.5f), 2 * sway, 3);
  }

  std::filesystem::path _dataset;
};

TEST_F(ParkTrackingTest, ContentAtTheTrackedPoseCoversThePosterOnScreensOfAnyShape) {
  const Tracking tracking = Start();
  // A magenta sheet as large as the poster, on it.
  const auto sheet = SceneObject::Create("Sheet", &tracking.observer->Owner());
  sheet->GetTransform().SetLocalScale(Vec3(Poster().size, 1));
  sheet->AddComponent<MeshFilter>()->primitive = Primitive::Quad;
  Bitmap magenta(1, 1);
  magenta.Fill({1, 0, 1, 1});
  sheet->AddComponent<MeshRenderer>([&](MeshRenderer& renderer) {
    renderer.material = Material::Create("Unlit/Texture");
    renderer.texture = Make<Texture>(magenta);
  });
  tracking.park->Walker().Stand(Poster().centre + Vec3(0.1f, -0.1f, -1.8f), 3, 2);
  RunFrames(6);
  ASSERT_TRUE(tracking.observer->IsFound());

  for (const Vec2& screen : {Vec2(180, 390), Vec2(400, 240)}) {
    SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
    AppWide<Screen>().SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    const Bitmap shown = Screenshot();
    // Where the camera picture shows a point of the poster, by the park's true pose, on the
    // part of the picture that the screen shows.
    const auto [position, rotation] = tracking.park->Camera().TruePose();
    const CameraIntrinsics& lens = tracking.park->Camera().Intrinsics();
    const Rect visible = VisiblePart({640, 480}, screen);
    int checked = 0;
    for (const Vec2& at : {Vec2(0, 0), Vec2(0.35f, 0.4f), Vec2(-0.4f, -0.35f), Vec2(0.65f, 0),
                           Vec2(-0.65f, 0.1f), Vec2(0, 0.62f), Vec2(0.1f, -0.62f)}) {
      const Vec3 world =
          Poster().centre + FromEuler({0, Poster().yaw, 0}) * Vec3(at * Poster().size, 0);
      const Vec3 seen = glm::inverse(rotation) * (world - position);
      const float u = lens.fx * seen.x / seen.z + lens.cx + 0.5f;
      const float v = lens.cy - lens.fy * seen.y / seen.z + 0.5f;
      const int x = static_cast<int>((u - visible.x) / visible.width * screen.x);
      const int y = static_cast<int>(screen.y - (v - visible.y) / visible.height * screen.y);
      if (x < 0 || y < 0 || x >= screen.x || y >= screen.y) continue;
      ++checked;
      const bool isOnPoster = std::abs(at.x) < 0.5f && std::abs(at.y) < 0.5f;
      const Color colour = shown.At(x, y);
      const bool isMagenta = colour.r > 0.9f && colour.g < 0.1f && colour.b > 0.9f;
      EXPECT_EQ(isMagenta, isOnPoster) << at.x << ", " << at.y;
    }
    EXPECT_GE(checked, 4);
  }
}

TEST_F(ParkTrackingTest, APosterHeldSteadyStaysFoundByDayAndByNight) {
  constexpr int kFrames = 240;
  for (const auto& [utc, time] :
       {std::pair{"2026-06-01T19:30:00", "night"}, std::pair{"2026-06-01T04:00:00", "noon"}}) {
    for (const ParkPoster& poster : Park::Posters()) {
      SCOPED_TRACE(testing::Message() << poster.name << " at " << time);
      const Tracking tracking = Start(poster, utc);
      // As a visitor stands to take a photo: the poster fills the picture's height, a little
      // below the middle.
      const float yaw = poster.yaw;
      const Vec3 back = FromEuler({0, yaw, 0}) * Vec3(0, 0, -1.8f);
      tracking.park->Walker().Stand(poster.centre + back + Vec3(0, -0.1f, 0), yaw, -3);
      RunFrames(3 * (1 + TrackingSession::kDetectionFrames));
      EXPECT_TRUE(tracking.observer->IsFound());
      int lost = 0;
      for (int frame = 0; frame < kFrames; ++frame) {
        RunFrames();
        lost += !tracking.observer->IsFound();
      }
      EXPECT_EQ(lost, 0) << "frames of " << kFrames << " without the poster";
    }
  }
}

/// What a walk in front of the poster gave, frame by frame: the camera picture's
/// digest, and the observer's status and pose, bit for bit.
struct Walked {
  std::vector<uint32_t> pictures;
  std::vector<std::array<uint32_t, 8>> poses;
  int found = 0;
};

TEST_F(ParkTrackingTest, TheSameWalkTwiceGivesTheSamePosesBitForBit) {
  constexpr int kFrames = 40;
  constexpr int kTurnedAway = 15;
  const auto walk = [&] {
    Walked walked;
    const Tracking tracking = Start();
    for (int frame = 0; frame < kFrames; ++frame) {
      Stand(*tracking.park, frame);
      // Turned away for a moment, so that the poster is lost and searched for again.
      if (frame >= kTurnedAway && frame < kTurnedAway + 6) {
        tracking.park->Walker().Stand(Poster().centre + Vec3(0, -0.1f, -1.5f), 120, 3);
      }
      RunFrames();
      const auto& pixels = AppWide<CameraFrames>().Latest()->pixels;
      walked.pictures.push_back(
          Crc32({reinterpret_cast<const char*>(pixels.data()), pixels.size()}));
      const TargetPose& pose = tracking.observer->Pose();
      const auto bits = [](float value) { return std::bit_cast<uint32_t>(value); };
      walked.poses.push_back({static_cast<uint32_t>(tracking.observer->Status()),
                              bits(pose.position.x), bits(pose.position.y), bits(pose.position.z),
                              bits(pose.rotation.w), bits(pose.rotation.x), bits(pose.rotation.y),
                              bits(pose.rotation.z)});
      walked.found += tracking.observer->IsFound();
    }
    return walked;
  };
  const Walked first = walk();
  const Walked second = walk();
  EXPECT_EQ(first.pictures, second.pictures) << "the park takes the same pictures";
  EXPECT_GE(first.found, kFrames - 6 - 3 * (1 + TrackingSession::kDetectionFrames))
      << "found at the start and again after turning back";
  EXPECT_EQ(first.poses, second.poses);
}

}  // namespace
}  // namespace miravo
