/*
 * Converts between a homography, a camera pose in OpenCV's axes and a pose in our axes, in both
 * directions. The two sides differ in the sign of y and in the target's origin, top left corner
 * against centre. Whole pixel numbers mean pixel centres throughout, so pixel 0 lies half a pixel
 * inside the target's edge. The forward and backward functions must keep the same conventions, or
 * a pose turned into a homography and back would drift.
 */
#include "platform/tracking/image/PlanarPose.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <opencv2/calib3d.hpp>

namespace miravo::tracking {

// Does not check the divisor: a point on the horizon gives infinity or NaN, which the caller has
// to catch.
glm::dvec2 Apply(const Homography& h, glm::dvec2 point) {
  const double w = h[6] * point.x + h[7] * point.y + h[8];
  return {(h[0] * point.x + h[1] * point.y + h[2]) / w,
          (h[3] * point.x + h[4] * point.y + h[5]) / w};
}

std::array<glm::dvec2, 4> ProjectCorners(const Homography& homography, int pictureWidth,
                                         int pictureHeight) {
  // The last pixel's centre, 639 for a width of 640, not the picture's outer edge.
  const double right = pictureWidth - 1.0;
  const double bottom = pictureHeight - 1.0;
  return {Apply(homography, {0, 0}), Apply(homography, {right, 0}),
          Apply(homography, {right, bottom}), Apply(homography, {0, bottom})};
}

std::optional<CameraPose> PoseFromHomography(const Homography& homography,
                                             const Intrinsics& intrinsics, int pictureWidth,
                                             int pictureHeight, glm::dvec2 size) {
  // A grid of the picture's pixels, where they lie on the target and where the camera saw them.
  std::vector<cv::Point3d> onTarget;
  std::vector<cv::Point2d> seen;
  for (int row = 0; row <= 2; ++row) {
    for (int column = 0; column <= 2; ++column) {
      // Corners, edge middles and centre. For a width of 640 the columns are 0, 319.5 and 639; the
      // middle one lands at 320 / 640, exactly half the target's width.
      const glm::dvec2 pixel{(pictureWidth - 1.0) * column / 2, (pictureHeight - 1.0) * row / 2};
      const glm::dvec2 image = Apply(homography, pixel);
      if (!std::isfinite(image.x) || !std::isfinite(image.y)) return std::nullopt;
      onTarget.emplace_back((pixel.x + 0.5) * size.x / pictureWidth,
                            (pixel.y + 0.5) * size.y / pictureHeight, 0);
      seen.emplace_back(image.x, image.y);
    }
  }
  const cv::Matx33d camera(intrinsics.fx, 0, intrinsics.cx, 0, intrinsics.fy, intrinsics.cy, 0, 0,
                           1);
  cv::Vec3d turn;
  cv::Vec3d shift;
  // IPPE is made for points on one plane. The camera points are taken as free of lens distortion.
  // `shift` is where the target's top left corner lies, so a depth of 0 or less there is refused.
  if (!cv::solvePnP(onTarget, seen, camera, cv::noArray(), turn, shift, false, cv::SOLVEPNP_IPPE) ||
      shift[2] <= 0) {
    return std::nullopt;
  }
  cv::Matx33d rotation;
  cv::Rodrigues(turn, rotation);
  CameraPose pose;
  std::copy(rotation.val, rotation.val + 9, pose.rotation.begin());
  pose.translation = {shift[0], shift[1], shift[2]};
  return pose;
}

TargetPose ToOurAxes(const CameraPose& pose, glm::dvec2 size) {
  // Both frames flip y: OpenCV's have it down, ours up. With z unchanged each stays as it was
  // handed, so the rotation stays proper.
  const auto& r = pose.rotation;
  glm::dmat3 rotation;  // columns
  const double flip[3] = {1, -1, 1};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // glm indexes by column first, the source array by row. Flipping on both sides changes the
      // sign of just those entries that mix y with x or z.
      rotation[column][row] = flip[row] * r[row * 3 + column] * flip[column];
    }
  }
  // Our origin is the picture's centre, OpenCV's its top left corner.
  const glm::dvec3 centre{size.x / 2, size.y / 2, 0};
  glm::dvec3 position = pose.translation;
  for (int row = 0; row < 3; ++row) {
    // Moves the origin while still in OpenCV's axes, adding the rotated centre to the corner's
    // position. y may be flipped only after this sum, as `r` is not flipped.
    position[row] += r[row * 3] * centre.x + r[row * 3 + 1] * centre.y;
  }
  position.y = -position.y;
  return {position, glm::normalize(glm::quat_cast(rotation))};
}

// Undoes `ToOurAxes` in reverse order: y is flipped first, then the origin goes back to the
// corner. The quaternion must have unit length, or the matrix is no rotation.
CameraPose FromOurAxes(const TargetPose& pose, glm::dvec2 size) {
  const glm::dmat3 rotation = glm::mat3_cast(pose.rotation);
  const double flip[3] = {1, -1, 1};
  CameraPose result;
  auto& r = result.rotation;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      r[row * 3 + column] = flip[row] * rotation[column][row] * flip[column];
    }
  }
  result.translation = {pose.position.x, -pose.position.y, pose.position.z};
  for (int row = 0; row < 3; ++row) {
    // Unturned, a target of 0.2 × 0.1 m centred at (0, 0, 1) has its corner at (-0.1, -0.05, 1).
    result.translation[row] -= r[row * 3] * size.x / 2 + r[row * 3 + 1] * size.y / 2;
  }
  return result;
}

Homography HomographyFromPose(const CameraPose& pose, const Intrinsics& k, int pictureWidth,
                              int pictureHeight, glm::dvec2 size) {
  const auto& r = pose.rotation;
  // Picture pixel (u, v) lies at ((u + 0.5) sx, (v + 0.5) sy, 0) on the target.
  const double sx = size.x / pictureWidth;
  const double sy = size.y / pictureHeight;
  // Takes a pixel (u, v, 1) straight to the camera's frame in metres. The rotation's third column
  // is not needed, since the target has z = 0.
  Homography plane{};
  for (int row = 0; row < 3; ++row) {
    plane[row * 3] = r[row * 3] * sx;
    plane[row * 3 + 1] = r[row * 3 + 1] * sy;
    // The half pixel to the pixel's centre is folded into the constant column.
    plane[row * 3 + 2] = (r[row * 3] * sx + r[row * 3 + 1] * sy) * 0.5 + pose.translation[row];
  }
  Homography h{};
  for (int column = 0; column < 3; ++column) {
    h[column] = k.fx * plane[column] + k.cx * plane[6 + column];
    h[3 + column] = k.fy * plane[3 + column] + k.cy * plane[6 + column];
    h[6 + column] = plane[6 + column];
  }
  // Left unscaled, so h[8] need not be 1: it is the depth of pixel (0, 0) in metres, and the
  // divisor in `Apply` is the depth of the point.
  return h;
}

// Rotates first, then moves, taking points of the target's frame to the camera's.
glm::dmat4 TargetPose::Matrix() const {
  return glm::translate(glm::dmat4(1), position) * glm::mat4_cast(rotation);
}

}  // namespace miravo::tracking
