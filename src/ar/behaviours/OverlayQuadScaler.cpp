/*
 * Places the quad at the centre of the camera's view at the chosen depth, turns it with the camera
 * and measures the view to set its scale. The depth is stored as a share of the near-to-far range
 * and converted on use, so it follows changes to the planes.
 */
#include "ar/behaviours/OverlayQuadScaler.h"

#include <algorithm>

#include "platform/render/drawing/Camera.h"

namespace miravo {

void OverlayQuadScaler::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("targetCamera", _targetCamera);
  fields("distance", _distance);
}

void OverlayQuadScaler::SetDistance(float distance) {
  _distance = std::clamp(distance, 0.0F, 1.0F);
}

float OverlayQuadScaler::AbsoluteDistance() const {
  const float share = std::clamp(_distance, 0.0F, 1.0F);
  if (!_targetCamera) return share;
  return _targetCamera->nearPlane + (_targetCamera->farPlane - _targetCamera->nearPlane) * share;
}

// Inverse of `AbsoluteDistance`: with planes at 1 and 101, a distance of 26 is stored as 25 / 100
// = 0.25 and reads back as 26.
void OverlayQuadScaler::SetAbsoluteDistance(float distance) {
  if (!_targetCamera) return SetDistance(distance);
  const float depth = _targetCamera->farPlane - _targetCamera->nearPlane;
  SetDistance(depth == 0 ? 0 : (distance - _targetCamera->nearPlane) / depth);
}

// Needs a camera; `OnUpdate` checks for one first. The midpoint of two opposite corners is the
// centre.
std::pair<Vec3, Vec3> OverlayQuadScaler::GetFrustomCornerAndCenter(float distance) const {
  const Transform& camera = _targetCamera->GetTransform();
  const auto corners = _targetCamera->FrustumCorners(distance);
  const Vec3 corner = camera.TransformPoint(corners[0]);
  const Vec3 opposite = camera.TransformPoint(corners[2]);
  return {corner, (corner + opposite) * 0.5F};
}

void OverlayQuadScaler::OnUpdate() {
  if (!_targetCamera) return;
  const auto [corner, centre] = GetFrustomCornerAndCenter(AbsoluteDistance());
  Transform& own = GetTransform();
  own.SetPosition(centre);
  own.SetRotation(_targetCamera->GetTransform().Rotation());
  // The scale must be 1 before measuring, or the last frame's scale would be divided out of
  // `half`. A half extent of (-2, -1) then gives a scale of 4 by 2.
  own.SetLocalScale(Vec3(1));
  const Vec3 half = own.InverseTransformVector(corner - centre);
  own.SetLocalScale({std::abs(2 * half.x), std::abs(2 * half.y), 1});
}

}  // namespace miravo
