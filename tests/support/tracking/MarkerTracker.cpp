/*
 * Tracks a marker by its colour and paints frames that hold one. Detection searches the whole
 * frame; a lock stores the pose, and following then searches only a window projected from the last
 * pose, which each result replaces. Search and painting use the same pinhole projection, so a
 * painted marker is found close to where it was put. The loader builds a tracker from one line of
 * a text dataset.
 */
#include "support/tracking/MarkerTracker.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"

namespace miravo {
namespace {

constexpr int kTolerance = 40;
constexpr int kLeastPixels = 9;

const uint8_t* PixelAt(const tracking::CameraImage& image, int x, int y) {
  return image.Row(y) + static_cast<ptrdiff_t>(x) * tracking::BytesPerPixel(image.Format());
}

}  // namespace

std::optional<TargetPose> MarkerTracker::Search(const tracking::CameraFrame& frame,
                                                Box within) const {
  const tracking::CameraImage& image = frame.image;
  if (image.Format() != tracking::ImagePixelFormat::Rgb888 &&
      image.Format() != tracking::ImagePixelFormat::Rgba8888) {
    return std::nullopt;
  }
  // The window around a marker near the edge can reach outside the image; clipping keeps the pixel
  // reads within it.
  within = {std::max(within.left, 0), std::max(within.top, 0),
            std::min(within.right, image.Width()), std::min(within.bottom, image.Height())};
  // Starts inside out, so that the first matching pixel sets all four sides.
  Box found{image.Width(), image.Height(), -1, -1};
  int count = 0;
  for (int y = within.top; y < within.bottom; ++y) {
    for (int x = within.left; x < within.right; ++x) {
      const uint8_t* pixel = PixelAt(image, x, y);
      bool matches = true;
      // Only the first three bytes count, so alpha is ignored. A marker channel of 200 accepts 160
      // to 240.
      for (int c = 0; c < 3; ++c) matches &= std::abs(pixel[c] - _marker.color[c]) <= kTolerance;
      if (!matches) continue;
      ++count;
      // Right and bottom lie one past the last matching pixel, so plain differences give the width
      // and height.
      found = {std::min(found.left, x), std::min(found.top, y), std::max(found.right, x + 1),
               std::max(found.bottom, y + 1)};
    }
  }
  // A marker is solid: most of its box is its colour.
  const int area = (found.right - found.left) * (found.bottom - found.top);
  // A box of 10 × 10 needs at least 80 matching pixels. With no match at all, the first test
  // already rejects the inverted box.
  if (count < kLeastPixels || count * 10 < area * 8) return std::nullopt;

  const tracking::Intrinsics& k = frame.intrinsics;
  const float side = static_cast<float>(found.right - found.left + found.bottom - found.top) / 2;
  // Distance by similar triangles: with fx 300, a 0.2 m marker that appears 60 pixels wide is 1 m
  // away.
  const double z = k.fx * _marker.size / side;
  const double u = (found.left + found.right) / 2.0;
  const double v = (found.top + found.bottom) / 2.0;
  // Image rows grow downwards while y grows upwards, hence the reversed difference.
  return TargetPose{.position = Vec3((u - k.cx) * z / k.fx, (k.cy - v) * z / k.fy, z)};
}

MarkerTracker::Box MarkerTracker::Around(const tracking::CameraFrame& frame,
                                         const TargetPose& pose) const {
  const tracking::Intrinsics& k = frame.intrinsics;
  const Vec3 p = pose.position;
  const double u = k.cx + k.fx * p.x / p.z;
  const double v = k.cy - k.fy * p.y / p.z;
  // Twice the marker's size each way, so that it may move that far between frames.
  const double reach = k.fx * _marker.size / p.z * 2;
  return {static_cast<int>(u - reach), static_cast<int>(v - reach), static_cast<int>(u + reach),
          static_cast<int>(v + reach)};
}

std::optional<TargetPose> MarkerTracker::Detect(const tracking::CameraFrame& frame) const {
  return Search(frame, {0, 0, frame.image.Width(), frame.image.Height()});
}

void MarkerTracker::Lock(const tracking::CameraFrame&, const TargetPose& pose) { _last = pose; }

TrackedPose MarkerTracker::Follow(const tracking::CameraFrame& frame) {
  if (!_last) return {};
  // A miss clears the pose, so later calls give an empty result until the tracker is locked again.
  _last = Search(frame, Around(frame, *_last));
  if (!_last) return {};
  return {.status = PoseStatus::Tracked, .pose = *_last};
}

TrackerLoader MarkerTrackerLoader() {
  return [](const std::filesystem::path& dataset,
            const std::string& targetName) -> std::shared_ptr<ITargetTracker> {
    std::ifstream file(dataset);
    if (!file) throw FileNotFoundError("The marker dataset " + dataset.string() + " is missing.");
    std::string line;
    while (std::getline(file, line)) {
      std::istringstream fields(line);
      Marker marker;
      std::string color;
      if (!(fields >> marker.name >> color >> marker.size) || color.size() != 7 ||
          color[0] != '#') {
        throw InvalidDataError("The marker dataset " + dataset.string() + " is corrupt: \"" + line +
                               "\".");
      }
      for (int c = 0; c < 3; ++c) {
        // Two hex digits per channel: "#FF8000" gives 255, 128, 0.
        marker.color[c] = static_cast<uint8_t>(std::stoi(color.substr(1 + 2 * c, 2), nullptr, 16));
      }
      // The first line with the name wins; the lines after it are neither read nor checked.
      if (marker.name == targetName) return std::make_shared<MarkerTracker>(std::move(marker));
    }
    throw KeyNotFoundError("The marker dataset " + dataset.string() + " has no target \"" +
                           targetName + "\".");
  };
}

CameraFrame PaintMarker(const Marker& marker, std::optional<Vec3> position, int width, int height,
                        CameraIntrinsics intrinsics) {
  CameraFrame frame{.width = width,
                    .height = height,
                    .format = CameraPixelFormat::Rgb8,
                    .pixels = std::vector<uint8_t>(static_cast<size_t>(width) * height * 3, 128),
                    .intrinsics = intrinsics};
  // A marker at or behind the camera has no projection, so the frame stays plain grey.
  if (!position || position->z <= 0) return frame;
  const Vec3 p = *position;
  const float half = intrinsics.fx * marker.size / p.z / 2;
  const float u = intrinsics.cx + intrinsics.fx * p.x / p.z;
  const float v = intrinsics.cy - intrinsics.fy * p.y / p.z;
  // The rounded edges form a half-open range clipped to the picture: at (0, 0, 1) with the default
  // intrinsics, a 0.2 m marker fills columns 130 to 189 and rows 90 to 149.
  for (int y = std::max(0, static_cast<int>(std::lround(v - half)));
       y < std::min(height, static_cast<int>(std::lround(v + half))); ++y) {
    for (int x = std::max(0, static_cast<int>(std::lround(u - half)));
         x < std::min(width, static_cast<int>(std::lround(u + half))); ++x) {
      std::copy(marker.color.begin(), marker.color.end(),
                frame.pixels.begin() + (static_cast<ptrdiff_t>(y) * width + x) * 3);
    }
  }
  return frame;
}

}  // namespace miravo
