#pragma once

#include <optional>
#include <vector>

#include "platform/tracking/area/AreaLocaliser.h"

namespace miravo::tracking {

/// How strictly a pose is fitted to 2D-3D matches. Tolerances are in pixels.
struct PoseFitting {
  /// Where the camera was a moment ago: the points that agree with it are kept, and RANSAC runs
  /// from it only if too few do. Without one, RANSAC starts from nothing.
  std::optional<CameraPose> guess;
  int iterations = 1000;
  double ransacTolerance = 4;
  double fitTolerance = 2.5;
  int minimumInliers = 40;
  /// The least share of the picture that the agreeing points must cover.
  double minimumSpread = 0.08;
};

/// The pose that the most matches agree on, refined on them, or none when fewer than the minimum
/// agree, or they cover too little of the picture.
std::optional<AreaSighting> FitAreaPose(const std::vector<glm::vec3>& points,
                                        const std::vector<glm::vec2>& pixels,
                                        const Intrinsics& intrinsics, const PoseFitting& fitting);

}  // namespace miravo::tracking
