#pragma once

// Pictures that a camera would take of flat prints of our own, for the tracker's tests.

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/tracking/image/PlanarPose.h"

namespace miravo::tracking {

/// A poster of our own: overlapping discs and bars of many tones, different for each seed.
inline CameraImage Poster(int width, int height, unsigned seed) {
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
inline void Draw(const CameraImage& picture, const Homography& homography, CameraImage& into) {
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

/// A target turned about its vertical axis, at `translation` from the camera (OpenCV's axes).
inline CameraPose Turned(double yawDegrees, glm::dvec3 translation) {
  const double a = yawDegrees * 3.14159265358979 / 180;
  return {{std::cos(a), 0, std::sin(a), 0, 1, 0, -std::sin(a), 0, std::cos(a)}, translation};
}

}  // namespace miravo::tracking
