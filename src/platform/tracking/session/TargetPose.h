#pragma once

#include <cstdint>

#include "platform/core/base/Math.h"
#include "platform/tracking/dataset/TargetKind.h"

namespace miravo {

/// How well a target's pose is known. The values are those that datasets and settings name.
enum class PoseStatus : int32_t {
  NoPose = 0,
  /// Seen, but too little of it to place content firmly.
  Limited = 1,
  Tracked = 3,
  /// Out of view, and placed from where the device has moved since.
  ExtendedTracked = 4,
};

/// Where a target is, as seen from the camera: from the target's own space to the camera's, in our
/// axes (left-handed, y up, z forward, metres).
struct TargetPose {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};

  Mat4 Matrix() const;
  bool operator==(const TargetPose&) const = default;
};

/// A found target, by the tracker that follows it.
struct TrackedPose {
  PoseStatus status = PoseStatus::NoPose;
  TargetPose pose;
};

}  // namespace miravo
