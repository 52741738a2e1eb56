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

/// Blotches of every size from 1 / `scale` metres down, on a face's plane: each seed and face has
/// its own.
double Shade(double u, double v, unsigned seed, double scale = 1) {
  double shade = 0;
  double weight = 0.5;
  for (double frequency = 2; frequency <= 32; frequency *= 2, weight *= 0.6) {
    shade += weight * (Noise(u * scale * frequency, v * scale * frequency,
                             seed + static_cast<unsigned>(frequency)) -
                       0.5);
  }
  return std::clamp(0.5 + 1.6 * shade, 0.0, 1.0);
}

/// Renders a picture by shading the ray through each of a grid of samples in every pixel:
/// `shade(centre, ray)` gives a sample's grey, 0 to 1.
CameraImage Render(const PosedPhoto& pose, const Intrinsics& camera,
                   const std::function<double(const glm::dvec3&, const glm::dvec3&)>& shade) {
  CameraImage image(camera.width, camera.height, ImagePixelFormat::Grayscale);
  const glm::dmat3 cameraToWorld = glm::transpose(pose.rotation);
  const glm::dvec3 centre = -(cameraToWorld * pose.translation);
  constexpr int kSamples = 2;
  for (int y = 0; y < camera.height; ++y) {
    auto* row = image.Row(y);
    for (int x = 0; x < camera.width; ++x) {
      double sum = 0;
      for (int s = 0; s < kSamples * kSamples; ++s) {
        // A grid of samples within the pixel: column s % kSamples, row s / kSamples.
        const double px = x + (static_cast<double>(s % kSamples) + 0.5) / kSamples - 0.5;
        const double py = y + (static_cast<double>(s / kSamples) + 0.5) / kSamples - 0.5;
        sum += shade(centre, cameraToWorld * glm::dvec3((px - camera.cx) / camera.fx,
                                                        (py - camera.cy) / camera.fy, 1));
      }
      row[x] = static_cast<uint8_t>(std::lround(255 * sum / (kSamples * kSamples)));
    }
  }
  return image;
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

CameraImage RenderedRoom::Photograph(const PosedPhoto& pose, const Intrinsics& camera) const {
  return Render(pose, camera, [this](const glm::dvec3& centre, const glm::dvec3& ray) {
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
    return Shade(hit[(axis + 1) % 3], hit[(axis + 2) % 3], _seed * 7 + static_cast<unsigned>(face));
  });
}

PosedPhoto RenderedBox::PoseAround(double aroundDegrees, double upDegrees, double distance) {
  const double around = aroundDegrees * std::numbers::pi / 180;
  const double up = upDegrees * std::numbers::pi / 180;
  // Up is -y; the camera looks back along the direction it stands in.
  const glm::dvec3 position = distance * glm::dvec3(std::sin(around) * std::cos(up), -std::sin(up),
                                                    -std::cos(around) * std::cos(up));
  return RenderedRoom::Pose(position, -aroundDegrees, -upDegrees);
}

CameraImage RenderedBox::Photograph(const PosedPhoto& pose, const Intrinsics& camera) const {
  return Render(pose, camera, [this](const glm::dvec3& centre, const glm::dvec3& ray) {
    // The slabs of the three axes: the ray is in the box between its last entry and first exit.
    double enter = 0;
    double leave = INFINITY;
    int axis = -1;
    for (int a = 0; a < 3; ++a) {
      if (ray[a] == 0) {
        if (std::abs(centre[a]) > kHalfSize[a]) return 0.45;
        continue;
      }
      double near = (-kHalfSize[a] - centre[a]) / ray[a];
      double far = (kHalfSize[a] - centre[a]) / ray[a];
      if (near > far) std::swap(near, far);
      if (near > enter) {
        enter = near;
        axis = a;
      }
      leave = std::min(leave, far);
    }
    if (axis < 0 || enter > leave) return 0.45;  // the backdrop, or the camera inside the box
    const glm::dvec3 hit = centre + enter * ray;
    const int face = 2 * axis + (ray[axis] < 0 ? 1 : 0);
    return Shade(hit[(axis + 1) % 3], hit[(axis + 2) % 3],
                 _seed * 7 + 100 + static_cast<unsigned>(face), 6);
  });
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
