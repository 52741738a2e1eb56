#include "support/tracking/RenderedRoom.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace miravo::tracking {
namespace {

constexpr glm::dvec3 kHalfRoom{4, 1.5, 4};

double Hash(int x, int y, unsigned seed) {
  auto h = static_cast<uint32_t>(x) * 374761393U + static_cast<uint32_t>(y) * 668265263U +
           seed * 2246822519U;
  h = (h ^ (h >> 13)) * 1274126177U;
  return ((h ^ (h >> 16)) & 0xffffU) / 65535.0;
}

/// Smoothly interpolated noise with one value a cell.
double Noise(double u, double v, unsigned seed) {
  const double fu = std::floor(u);
  const double fv = std::floor(v);
  const auto x = static_cast<int>(fu);
  const auto y = static_cast<int>(fv);
  const auto smooth = [](double t) { return t * t * (3 - 2 * t); };
  const double su = smooth(u - fu);
  const double sv = smooth(v - fv);
  const double top = std::lerp(Hash(x, y, seed), Hash(x + 1, y, seed), su);
  const double bottom = std::lerp(Hash(x, y + 1, seed), Hash(x + 1, y + 1, seed), su);
  return std::lerp(top, bottom, sv);
}

}  // namespace

PosedPhoto RenderedRoom::Pose(glm::dvec3 position, double yawDegrees, double pitchDegrees) {
  const double yaw = yawDegrees * std::numbers::pi / 180;
  const double pitch = pitchDegrees * std::numbers::pi / 180;
  // Columns: the camera's x, y (down) and z (forward) axes in the room.
  const glm::dvec3 forward{std::sin(yaw) * std::cos(pitch), -std::sin(pitch),
                           std::cos(yaw) * std::cos(pitch)};
  const glm::dvec3 right = glm::normalize(glm::cross(glm::dvec3(0, 1, 0), forward));
  const glm::dvec3 down = glm::cross(forward, right);
  PosedPhoto photo;
  const glm::dmat3 cameraToRoom(right, down, forward);
  photo.rotation = glm::transpose(cameraToRoom);
  photo.translation = -(photo.rotation * position);
  return photo;
}

Intrinsics RenderedRoom::Camera(int width, int height) {
  const double focal = 0.8 * width;
  return {focal, focal, (width - 1) / 2.0, (height - 1) / 2.0, width, height};
}

PosedPhoto RenderedRoom::WithCamera(PosedPhoto photo, const Intrinsics& camera) {
  photo.camera = {{camera.width, camera.height}, camera.fx, camera.fy, camera.cx, camera.cy};
  return photo;
}

double RenderedRoom::Shade(double u, double v, int face) const {
  const unsigned seed = _seed * 7 + static_cast<unsigned>(face);
  double shade = 0;
  double weight = 0.5;
  for (double frequency = 2; frequency <= 32; frequency *= 2, weight *= 0.6) {
    shade += weight *
             (Noise(u * frequency, v * frequency, seed + static_cast<unsigned>(frequency)) - 0.5);
  }
  return std::clamp(0.5 + 1.6 * shade, 0.0, 1.0);
}

CameraImage RenderedRoom::Photograph(const PosedPhoto& pose, const Intrinsics& camera) const {
  CameraImage image(camera.width, camera.height, ImagePixelFormat::Grayscale);
  const glm::dmat3 cameraToRoom = glm::transpose(pose.rotation);
  const glm::dvec3 centre = -(cameraToRoom * pose.translation);
  constexpr int kSamples = 2;
  for (int y = 0; y < camera.height; ++y) {
    auto* row = image.Row(y);
    for (int x = 0; x < camera.width; ++x) {
      double sum = 0;
      for (int s = 0; s < kSamples * kSamples; ++s) {
        // A grid of samples within the pixel: column s % kSamples, row s / kSamples.
        const double px = x + (static_cast<double>(s % kSamples) + 0.5) / kSamples - 0.5;
        const double py = y + (static_cast<double>(s / kSamples) + 0.5) / kSamples - 0.5;
        const glm::dvec3 ray = cameraToRoom * glm::dvec3((px - camera.cx) / camera.fx,
                                                         (py - camera.cy) / camera.fy, 1);
        // The nearest wall ahead, seen from inside the room.
        double nearest = INFINITY;
        int axis = 0;
        for (int a = 0; a < 3; ++a) {
          if (ray[a] == 0) continue;
          const double t = ((ray[a] > 0 ? kHalfRoom[a] : -kHalfRoom[a]) - centre[a]) / ray[a];
          if (t > 0 && t < nearest) {
            nearest = t;
            axis = a;
          }
        }
        const glm::dvec3 hit = centre + nearest * ray;
        const int face = 2 * axis + (ray[axis] > 0 ? 1 : 0);
        sum += Shade(hit[(axis + 1) % 3], hit[(axis + 2) % 3], face);
      }
      row[x] = static_cast<uint8_t>(std::lround(255 * sum / (kSamples * kSamples)));
    }
  }
  return image;
}

std::pair<double, double> PoseError(const CameraPose& pose, const PosedPhoto& truth) {
  const auto& r = pose.rotation;
  // glm is column-major: element [column][row].
  const glm::dmat3 rotation(r[0], r[3], r[6], r[1], r[4], r[7], r[2], r[5], r[8]);
  const glm::dvec3 centre = -(glm::transpose(rotation) * pose.translation);
  const glm::dvec3 trueCentre = -(glm::transpose(truth.rotation) * truth.translation);
  const glm::dmat3 difference = glm::transpose(rotation) * truth.rotation;
  const double cosine = (difference[0][0] + difference[1][1] + difference[2][2] - 1) / 2;
  return {glm::distance(centre, trueCentre),
          std::acos(std::clamp(cosine, -1.0, 1.0)) * 180 / std::numbers::pi};
}

}  // namespace miravo::tracking
