#include <cmath>
#include <random>

#include "platform/tracking/image/ImageDetector.h"
#include "platform/tracking/image/ImageTarget.h"
#include "support/AppTest.h"

namespace miravo::tracking {
namespace {

class ImageTrackingTest : public AppTest {};

/// A poster of our own: overlapping discs and bars of many tones, different for each seed.
CameraImage Poster(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0, 1);
  CameraImage image(width, height, ImagePixelFormat::Grayscale);
  std::fill(image.Bytes().begin(), image.Bytes().end(), uint8_t{128});
  for (int shape = 0; shape < 400; ++shape) {
    const double cx = unit(random) * width;
    const double cy = unit(random) * height;
    const double radius = 3 + unit(random) * width / 14;
    const auto tone = static_cast<uint8_t>(unit(random) * 255);
    const bool disc = unit(random) < 0.5;
    for (int y = std::max(0, static_cast<int>(cy - radius));
         y < std::min(height, static_cast<int>(cy + radius)); ++y) {
      for (int x = std::max(0, static_cast<int>(cx - radius));
           x < std::min(width, static_cast<int>(cx + radius)); ++x) {
        const bool inside =
            disc ? std::hypot(x - cx, y - cy) < radius : std::abs(y - cy) < radius / 3;
        if (inside) image.Row(y)[x] = tone;
      }
    }
  }
  return image;
}

/// Draws `picture` into `into` where `homography` (picture to camera pixels) puts it, sampling
/// bilinearly, as a camera would see a flat print.
void Draw(const CameraImage& picture, const Homography& homography, CameraImage& into) {
  const double* h = homography.data();
  // The inverse, by cofactors.
  const Homography inverse = {
      h[4] * h[8] - h[5] * h[7], h[2] * h[7] - h[1] * h[8], h[1] * h[5] - h[2] * h[4],
      h[5] * h[6] - h[3] * h[8], h[0] * h[8] - h[2] * h[6], h[2] * h[3] - h[0] * h[5],
      h[3] * h[7] - h[4] * h[6], h[1] * h[6] - h[0] * h[7], h[0] * h[4] - h[1] * h[3]};
  for (int y = 0; y < into.Height(); ++y) {
    for (int x = 0; x < into.Width(); ++x) {
      const glm::dvec2 at = Apply(inverse, {x, y});
      if (!(at.x >= 0 && at.y >= 0 && at.x < picture.Width() - 1 && at.y < picture.Height() - 1)) {
        continue;
      }
      const int px = static_cast<int>(at.x);
      const int py = static_cast<int>(at.y);
      const double fx = at.x - px;
      const double fy = at.y - py;
      const double top = picture.Row(py)[px] * (1 - fx) + picture.Row(py)[px + 1] * fx;
      const double bottom = picture.Row(py + 1)[px] * (1 - fx) + picture.Row(py + 1)[px + 1] * fx;
      into.Row(y)[x] = static_cast<uint8_t>(std::lround(top * (1 - fy) + bottom * fy));
    }
  }
}

/// What a camera of `intrinsics` sees of a target of `size` metres (OpenCV's axes) at `pose`.
Homography Seen(const Intrinsics& k, const CameraPose& pose, int width, int height,
                glm::dvec2 size) {
  const auto& r = pose.rotation;
  const glm::dvec3 t = pose.translation;
  // Picture pixel (u, v) lies at ((u + 0.5) sx, (v + 0.5) sy, 0) on the target.
  const double sx = size.x / width;
  const double sy = size.y / height;
  Homography m{};
  for (int row = 0; row < 3; ++row) {
    m[row * 3] = r[row * 3] * sx;
    m[row * 3 + 1] = r[row * 3 + 1] * sy;
    m[row * 3 + 2] = r[row * 3] * sx * 0.5 + r[row * 3 + 1] * sy * 0.5 + t[row];
  }
  Homography h{};
  for (int column = 0; column < 3; ++column) {
    h[column] = k.fx * m[column] + k.cx * m[6 + column];
    h[3 + column] = k.fy * m[3 + column] + k.cy * m[6 + column];
    h[6 + column] = m[6 + column];
  }
  return h;
}

CameraPose Turned(double yawDegrees, glm::dvec3 translation) {
  const double a = yawDegrees * 3.14159265358979 / 180;
  return {{std::cos(a), 0, std::sin(a), 0, 1, 0, -std::sin(a), 0, std::cos(a)}, translation};
}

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
    glm::dvec3 at;
  };
  // Near and straight, far, and turned far to either side.
  for (const auto& [yaw, at] : {Case{0, {-0.2, -0.15, 0.45}}, Case{20, {-0.15, -0.1, 1.0}},
                                Case{-50, {-0.1, -0.15, 0.5}}, Case{55, {-0.1, -0.15, 0.6}}}) {
    CameraImage camera = Poster(640, 480, 7);  // a busy background of another print
    const Homography truth = Seen(kCamera, Turned(yaw, at), kWidth, kHeight, {0.4, 0.3});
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
    const double sway = std::sin(step * 0.2);
    const Homography truth = Seen(kCamera, Turned(10 * sway, {-0.2 + 0.03 * sway, -0.15, 0.6}),
                                  kWidth, kHeight, {0.4, 0.3});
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
  EXPECT_LT(largest, 1.0);

  EXPECT_FALSE(follower.Follow(CameraImage(640, 480, ImagePixelFormat::Grayscale)));
  EXPECT_FALSE(follower.IsFollowing());
}

TEST_F(ImageTrackingTest, TurnsThePoseIntoOurAxes) {
  // Straight ahead, a metre away, its top left corner up and to the left of the centre.
  const CameraPose ahead{{1, 0, 0, 0, 1, 0, 0, 0, 1}, {-0.2, -0.15, 1}};
  const TargetPose ours = ToOurAxes(ahead, {0.4, 0.3});
  EXPECT_NEAR(glm::distance(ours.position, glm::dvec3(0, 0, 1)), 0, 1e-9);
  EXPECT_NEAR(std::abs(ours.rotation.w), 1, 1e-9);

  // Turned about the vertical: the target's right edge goes away from the camera either way.
  const TargetPose turned = ToOurAxes(Turned(30, {-0.2, -0.15, 1}), {0.4, 0.3});
  const glm::dvec3 right = turned.rotation * glm::dvec3(1, 0, 0);
  EXPECT_NEAR(right.z, -std::sin(30 * 3.14159265358979 / 180), 1e-9);
  EXPECT_NEAR(right.y, 0, 1e-9);
}

}  // namespace
}  // namespace miravo::tracking
