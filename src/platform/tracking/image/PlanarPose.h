#pragma once

#include <glm/ext/matrix_double4x4.hpp>
#include <glm/ext/quaternion_double.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <optional>

#include "platform/tracking/camera/CameraFrame.h"
#include "platform/tracking/dataset/Dataset.h"

namespace miravo::tracking {

/// Maps a target picture's pixels to a camera picture's, by rows.
using Homography = std::array<double, 9>;

glm::dvec2 Apply(const Homography& homography, glm::dvec2 point);

/// Where a target is, as the camera sees it, in OpenCV's axes: x right, y down, z forward.
/// `rotation` (by rows) and `translation` take a point of the target's frame to the camera's.
struct CameraPose {
  std::array<double, 9> rotation{1, 0, 0, 0, 1, 0, 0, 0, 1};
  glm::dvec3 translation{0};
};

/// The same pose in our axes (left-handed, y up, z forward): the target's frame with its origin
/// at the picture's centre, x along its width, y along its height towards the top, and z out of
/// its back, placed in the camera's frame.
struct TargetPose {
  glm::dvec3 position{0};
  glm::dquat rotation{1, 0, 0, 0};

  glm::dmat4 Matrix() const;
};

/// The pose of a planar target of `size` metres from the homography of its picture of
/// `pictureWidth` × `pictureHeight` pixels. None when the homography does not describe a
/// plane in front of the camera.
std::optional<CameraPose> PoseFromHomography(const Homography& homography,
                                             const Intrinsics& intrinsics, int pictureWidth,
                                             int pictureHeight, glm::dvec2 size);

TargetPose ToOurAxes(const CameraPose& pose, glm::dvec2 size);
CameraPose FromOurAxes(const TargetPose& pose, glm::dvec2 size);

/// Where a camera of `intrinsics` sees the pixels of a target's picture with the target at `pose`.
Homography HomographyFromPose(const CameraPose& pose, const Intrinsics& intrinsics,
                              int pictureWidth, int pictureHeight, glm::dvec2 size);

/// The picture's corners in the camera picture: top left, top right, bottom right, bottom left.
std::array<glm::dvec2, 4> ProjectCorners(const Homography& homography, int pictureWidth,
                                         int pictureHeight);

}  // namespace miravo::tracking
