/*
 * Works out angle and distance from the positions and forward vector at the moment of the call,
 * and keeps no state between calls.
 */
#include "ar/direction/CameraBearing.h"

#include <algorithm>
#include <cmath>

#include "platform/core/base/Math.h"
#include "platform/render/drawing/Camera.h"
#include "platform/scene/Transform.h"

namespace miravo::CameraBearing {
namespace {

constexpr float kMinLength = 1e-5f;
constexpr float kDegreesPerRadian = 57.29578f;

Vec3 NormalisedOrZero(Vec3 v) {
  const float length = glm::length(v);
  return length > kMinLength ? v / length : Vec3(0);
}

Vec3 Flattened(Vec3 v) { return NormalisedOrZero({v.x, 0, v.z}); }

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  const float scale = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  // A zero vector from the flattening ends here, before the division by scale.
  if (scale < 1e-15f) return 0;
  // Rounding can carry the quotient just past 1, for which acos gives NaN.
  const float cosine = std::clamp(glm::dot(from, to) / scale, -1.0f, 1.0f);
  const float angle = std::acos(cosine) * kDegreesPerRadian;
  // With up as (0, 1, 0), from (0, 0, 1) to (1, 0, 0) has the cross product (0, 1, 0) and so gives
  // +90; to (-1, 0, 0) gives -90.
  return glm::dot(axis, glm::cross(from, to)) < 0 ? -angle : angle;
}

}  // namespace

float GetAngle(const Ref<Camera>& camera, const Ref<Transform>& target) {
  if (!camera || !target) return 0;
  const Transform& eye = camera->GetTransform();
  const Vec3 toTarget = NormalisedOrZero(target->Position() - eye.Position());
  return SignedAngle(Flattened(eye.Forward()), Flattened(toTarget), kUp);
}

float Distance(const Ref<Camera>& camera, const Ref<Transform>& target) {
  if (!camera || !target) return -1;
  return glm::distance(camera->GetTransform().Position(), target->Position());
}

}  // namespace miravo::CameraBearing
