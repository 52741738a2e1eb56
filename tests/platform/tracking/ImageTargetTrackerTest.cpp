#include "platform/tracking/SyntheticViews.h"
#include "platform/tracking/image/ImageTarget.h"
#include "platform/tracking/image/ImageTargetTracker.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

using namespace tracking;

class ImageTargetTrackerTest : public AppTest {};

TEST_F(ImageTargetTrackerTest, FindsAndFollowsAPosterInOurAxesAndLosesItInTheDark) {
  const CameraImage poster = Poster(400, 300, 21);
  const auto dataset = Folder() / "posters.xml";
  WriteDataset({{MakeImageTarget(poster, "gate", 0.8)}}, dataset);
  EXPECT_THAT([&] { ImageTrackerLoader()(dataset, "fountain"); },
              ThrowsMessage<DatasetError>(AllOf(HasSubstr("posters.xml"), HasSubstr("fountain"))));
  const auto tracker = ImageTrackerLoader()(dataset, "gate");

  // The intrinsics belong to a picture twice the size, as a phone may report them.
  const Intrinsics camera{500, 500, 319.5, 239.5, 640, 480};
  const auto frame = [&](double x) {
    tracking::CameraFrame seen{Poster(640, 480, 22), {1000, 1000, 639.5, 479.5, 1280, 960}, 0};
    Draw(poster, HomographyFromPose(Turned(25, {x, -0.3, 1.4}), camera, 400, 300, {0.8, 0.6}),
         seen.image);
    return seen;
  };
  // The poster's centre: its top left corner is 0.3 m above the camera's axis, so the centre is
  // on it.
  const auto centreAt = [](double x) {
    const double turn = 25 * 3.14159265358979 / 180;
    return Vec3(x + 0.4 * std::cos(turn), 0, 1.4 - 0.4 * std::sin(turn));
  };

  const tracking::CameraFrame first = frame(-0.4);
  const auto found = tracker->Detect(first);
  ASSERT_TRUE(found);
  EXPECT_LT(glm::distance(found->position, centreAt(-0.4)), 0.02);
  // Its right edge turns towards the camera.
  EXPECT_NEAR((found->rotation * Vec3(1, 0, 0)).z, -std::sin(25 * 3.14159265358979 / 180), 0.02);

  tracker->Lock(first, *found);
  for (int step = 1; step <= 5; ++step) {
    const double x = -0.4 + 0.01 * step;
    const TrackedPose followed = tracker->Follow(frame(x));
    ASSERT_EQ(followed.status, PoseStatus::Tracked) << step;
    EXPECT_NEAR(followed.pose.position.x, found->position.x + 0.01f * step, 0.01) << step;
  }
  tracking::CameraFrame dark = frame(0);
  std::fill(dark.image.Bytes().begin(), dark.image.Bytes().end(), uint8_t{0});
  EXPECT_EQ(tracker->Follow(dark).status, PoseStatus::NoPose);
  EXPECT_FALSE(tracker->Detect(dark));
}

}  // namespace
}  // namespace miravo
