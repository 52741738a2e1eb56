#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tracking/session/TargetPose.h"

namespace miravo {

/// Pose statuses that count as tracked besides tracked itself.
enum class ExceptionTrackedState : uint8_t {
  Tracked = 0,
  Extended = 1,
  Limited = 2,
};

constexpr ExceptionTrackedState operator|(ExceptionTrackedState a, ExceptionTrackedState b) {
  return static_cast<ExceptionTrackedState>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}

struct ExceptionTrackedStateUtils {
  static bool ShouldConsiderTracked(ExceptionTrackedState accepted, PoseStatus status);
  /// "LIMITED", "EXTENDED" and "EXTENDED_TRACKED" name flags; other texts are ignored.
  static ExceptionTrackedState FromSerialized(const std::vector<std::string>& names);
};

}  // namespace miravo
