#pragma once

#include "platform/core/lifetime/Ref.h"

namespace miravo {

class Camera;
class Transform;

/// Where a target lies from a camera, for the direction providers. An empty camera or target is
/// measured as angle 0 and distance -1.
namespace CameraBearing {

/// Signed degrees about the world's up axis from the camera's flattened forward to the flattened
/// direction of the target, -180 to 180: positive angles lie to the camera's right. Heights are
/// ignored, and a camera that looks straight up or down sees every target at 0.
float GetAngle(const Ref<Camera>& camera, const Ref<Transform>& target);

/// Straight-line scene units from the camera to the target.
float Distance(const Ref<Camera>& camera, const Ref<Transform>& target);

}  // namespace CameraBearing
}  // namespace miravo
