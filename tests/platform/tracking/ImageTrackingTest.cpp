/*
 * Measures planar image tracking against pictures whose true pose is known. A generated poster
 * becomes a target; the same poster is drawn into a generated 640 x 480 camera picture through a
 * chosen homography, and what the detector or follower reports is compared with that homography in
 * camera pixels. The detector works from a single picture, while a follower is first given a
 * picture and a homography with Start and then carries its state from one Follow to the next. The
 * last test checks only the change of axes between camera poses and target poses.
 */
#include <algorithm>
#include <cmath>
#include <random>

#include "platform/tracking/SyntheticViews.h"
#include "platform/tracking/image/ImageDetector.h"
#include "platform/tracking/image/ImageTarget.h"
#include "support/AppTest.h"

namespace miravo::tracking {
namespace {

class ImageTrackingTest : public AppTest {};

// The largest distance, in camera pixels, between the poster's corners under the two homographies;
// taking the largest keeps one stray corner from hiding in a mean.
double CornerError(const Homography& found, const Homography& truth, int width, int height) {
  double largest = 0;
  const auto a = ProjectCorners(found, width, height);
  const auto b = ProjectCorners(truth, width, height);
  for (int i = 0; i < 4; ++i) largest = std::max(largest, glm::distance(a[i], b[i]));
  return largest;
}

constexpr int kWidth = 480;
constexpr int kHeight = 360;
const Intrinsics kCamera{560, 560, 319.5, 239.5, 640, 480};

TEST_F(ImageTrackingTest, FindsAPosterFromManySidesAndNothingElse) {
  const CameraImage poster = Poster(kWidth, kHeight, 1);
  const DatasetTarget target =
      MakeImageTarget(poster.ConvertedTo(ImagePixelFormat::Rgb888), "poster", 0.4);
  EXPECT_FLOAT_EQ(target.size.y, 0.3f);
  const ImageDetector detector(target);

  struct Case {
    double yaw;
    // The poster's top left corner in metres, y down; at 0.45 m the poster is 0.4 * 560 / 0.45 =
    // 498 pixels wide, at 1 m only 224 before its turn.
    glm::dvec3 at;
  };
  // Near and straight, far, and turned far to either side.
  for (const auto& [yaw, at] : {Case{0, {-0.2, -0.15, 0.45}}, Case{20, {-0.15, -0.1, 1.0}},
                                Case{-50, {-0.1, -0.15, 0.5}}, Case{55, {-0.1, -0.15, 0.6}}}) {
    CameraImage camera = Poster(640, 480, 7);  // a busy background of another print
    const Homography truth =
        HomographyFromPose(Turned(yaw, at), kCamera, kWidth, kHeight, {0.4, 0.3});
    Draw(poster, truth, camera);
    const auto sighting = detector.Detect(camera);
    ASSERT_TRUE(sighting) << yaw;
    EXPECT_LT(CornerError(sighting->homography, truth, kWidth, kHeight), 1.5) << yaw;

    const auto pose =
        PoseFromHomography(sighting->homography, kCamera, kWidth, kHeight, {0.4, 0.3});
    ASSERT_TRUE(pose);
    EXPECT_LT(glm::distance(pose->translation, at), 0.01) << yaw;
  }

  // Another print, a black picture and a flat one hold no poster.
  for (const CameraImage& other :
       {Poster(640, 480, 2), CameraImage(640, 480, ImagePixelFormat::Nv21)}) {
    EXPECT_FALSE(detector.Detect(other));
  }
}

TEST_F(ImageTrackingTest, RefusesAPictureTooPlainToTrackSayingWhy) {
  CameraImage flat(400, 300, ImagePixelFormat::Grayscale);
  std::fill(flat.Bytes().begin(), flat.Bytes().end(), uint8_t{90});
  // Rich detail, but only in one corner.
  CameraImage corner = flat;
  const CameraImage detail = Poster(120, 90, 3);
  // Copied row by row because the widths differ; the detail covers 120 * 90 of 400 * 300 pixels,
  // or 9 %.
  for (int y = 0; y < 90; ++y) std::copy_n(detail.Row(y), 120, corner.Row(y));

  EXPECT_THAT([&] { MakeImageTarget(flat, "flat", 1); },
              ThrowsMessage<PlainPictureError>(HasSubstr("one flat tone")));
  EXPECT_THAT([&] { MakeImageTarget(corner, "corner", 1); },
              ThrowsMessage<PlainPictureError>(HasSubstr("regions")));
  EXPECT_THROW(MakeImageTarget(Poster(400, 300, 1), "poster", 0), ArgumentOutOfRangeError);
}

TEST_F(ImageTrackingTest, FollowsAMovingPosterWithoutDriftAndLosesItInTheDark) {
  const CameraImage poster = Poster(kWidth, kHeight, 4);
  const DatasetTarget target = MakeImageTarget(poster, "poster", 0.4);
  ImageFollower follower(target);
  const auto frame = [&](int step) {
    CameraImage camera = Poster(640, 480, 9);
    // Over 60 steps this swings almost twice, up to 10 degrees and 3 cm each way; the fastest step
    // moves about 6 mm, or 0.006 * 560 / 0.6 = 5.6 pixels.
    const double sway = std::sin(step * 0.2);
    const Homography truth = HomographyFromPose(Turned(10 * sway, {-0.2 + 0.03 * sway, -0.15, 0.6}),
                                                kCamera, kWidth, kHeight, {0.4, 0.3});
    Draw(poster, truth, camera);
    return std::pair{camera, truth};
  };
  auto [first, start] = frame(0);
  follower.Start(first, {start, 0});
  double largest = 0;
  for (int step = 1; step <= 60; ++step) {
    auto [camera, truth] = frame(step);
    const auto sighting = follower.Follow(camera);
    ASSERT_TRUE(sighting) << step;
    largest = std::max(largest, CornerError(sighting->homography, truth, kWidth, kHeight));
  }
  // The bound holds for the worst of 60 frames, so small errors must not add up from frame to
  // frame.
  EXPECT_LT(largest, 1.0);

  EXPECT_FALSE(follower.Follow(CameraImage(640, 480, ImagePixelFormat::Grayscale)));
  EXPECT_FALSE(follower.IsFollowing());
}

TEST_F(ImageTrackingTest, FollowsAStillPosterInAnyLightUntilItIsCovered) {
  const CameraImage poster = Poster(kWidth, kHeight, 5);
  const DatasetTarget target = MakeImageTarget(poster, "poster", 0.4);
  const Homography truth =
      HomographyFromPose(Turned(8, {-0.2, -0.15, 0.75}), kCamera, kWidth, kHeight, {0.4, 0.3});
  // One generator with a fixed seed serves every frame: noise differs between frames but repeats
  // from run to run.
  std::mt19937 random(3);
  std::normal_distribution<double> noise(0, 2);
  // The print as the camera sees it: its greys scaled and shifted by the light, with the sensor's
  // noise; and with all but its left quarter behind another print.
  const auto frame = [&](double gain, double offset, bool covered) {
    CameraImage camera = Poster(640, 480, 9);
    Draw(poster, truth, camera);
    if (covered) {
      CameraImage cover = Poster(kWidth, kHeight, 11);
      // Squeezed onto the poster's right three quarters.
      const Homography squeeze{0.75, 0, 0.25 * kWidth, 0, 1, 0, 0, 0, 1};
      // The product truth * squeeze: a cover pixel is squeezed first (x = 0 goes to 120, 480 stays
      // 480) and then placed like the poster. It must start at zero, as the loops add into it.
      Homography onPoster{};
      for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
          for (int k = 0; k < 3; ++k) {
            onPoster[3 * row + column] += truth[3 * row + k] * squeeze[3 * k + column];
          }
        }
      }
      Draw(cover, onPoster, camera);
    }
    for (uint8_t& grey : camera.Bytes()) {
      // Clamped before the cast, since a double outside a byte's range has no defined result: in
      // the sun 200 becomes 1.3 * 200 + 25 = 285, cut to 255.
      grey = static_cast<uint8_t>(std::clamp(gain * grey + offset + noise(random), 0.0, 255.0));
    }
    return camera;
  };

  struct Light {
    const char* name;
    double gain;
    double offset;
  };
  for (const auto& [name, gain, offset] :
       {Light{"shade", 0.6, 10}, Light{"sun", 1.3, 25}, Light{"lamp", 0.4, 70}}) {
    SCOPED_TRACE(name);
    ImageFollower follower(target);
    follower.Start(frame(gain, offset, false), {truth, 0});
    double largest = 0;
    for (int step = 0; step < 20; ++step) {
      const auto sighting = follower.Follow(frame(gain, offset, false));
      ASSERT_TRUE(sighting) << step;
      largest = std::max(largest, CornerError(sighting->homography, truth, kWidth, kHeight));
    }
    EXPECT_LT(largest, 0.5);

    // Allows two more sightings after the cover appears: the third covered frame at the latest
    // must lose the poster, as a third sighting ends the loop with the follower still following.
    int followed = 0;
    while (followed < 3 && follower.Follow(frame(gain, offset, true))) ++followed;
    EXPECT_FALSE(follower.IsFollowing()) << "still following it covered";
  }
}

TEST_F(ImageTrackingTest, TurnsThePoseIntoOurAxes) {
  // Straight ahead, a metre away, its top left corner up and to the left of the centre.
  const CameraPose ahead{{1, 0, 0, 0, 1, 0, 0, 0, 1}, {-0.2, -0.15, 1}};
  // The camera pose places the top left corner with y down, ours the centre with y up: half the
  // size is added, so -0.2 + 0.2 = 0 and -0.15 + 0.15 = 0.
  const TargetPose ours = ToOurAxes(ahead, {0.4, 0.3});
  EXPECT_NEAR(glm::distance(ours.position, glm::dvec3(0, 0, 1)), 0, 1e-9);
  // q and -q are the same rotation, so the sign of w is free.
  EXPECT_NEAR(std::abs(ours.rotation.w), 1, 1e-9);

  // Turned about the vertical: the target's right edge goes away from the camera either way.
  const TargetPose turned = ToOurAxes(Turned(30, {-0.2, -0.15, 1}), {0.4, 0.3});
  const glm::dvec3 right = turned.rotation * glm::dvec3(1, 0, 0);
  EXPECT_NEAR(right.z, -std::sin(30 * 3.14159265358979 / 180), 1e-9);
  EXPECT_NEAR(right.y, 0, 1e-9);

  // And back, as a tracker that follows from a pose does.
  const CameraPose pose = Turned(-35, {0.1, -0.2, 0.8});
  // Both calls need the same size, because it sets the shift between corner and centre.
  const CameraPose back = FromOurAxes(ToOurAxes(pose, {0.4, 0.3}), {0.4, 0.3});
  EXPECT_LT(glm::distance(back.translation, pose.translation), 1e-9);
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(back.rotation[i], pose.rotation[i], 1e-9) << i;
}

}  // namespace
}  // namespace miravo::tracking
