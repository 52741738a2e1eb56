/*
 * Stores a placement relative to the parent and derives the world matrix when asked. A change
 * marks this transform and those below it as stale; LocalToWorld later rebuilds the matrix,
 * parents first, and caches it. The setters for world space convert to local values and store them
 * through SetLocal.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/SceneObject.h"

namespace miravo {

void Transform::SetLocal(Vec3 position, Quat rotation, Vec3 scale) {
  if (position == _position && rotation == _rotation && scale == _scale) return;
  _position = position;
  _rotation = rotation;
  _scale = scale;
  OnFieldsChanged();
}

Quat Transform::Rotation() const { return Above() ? Above()->Rotation() * _rotation : _rotation; }

Vec3 Transform::Scale() const { return Above() ? Above()->Scale() * _scale : _scale; }

void Transform::SetPosition(Vec3 position) {
  SetLocalPosition(Above() ? Above()->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quat rotation) {
  SetLocalRotation(Above() ? glm::inverse(Above()->Rotation()) * rotation : rotation);
}

void Transform::SetScale(Vec3 scale) {
  const Vec3 above = Above() ? Above()->Scale() : Vec3(1);
  for (int axis = 0; axis < 3; ++axis) {
    // Below a scale of (2, 0, 1), a wanted (4, 3, 5) becomes (2, 0, 5): no local value can undo a
    // flat axis, so it gets 0 and nothing is divided by zero.
    scale[axis] = above[axis] != 0 ? scale[axis] / above[axis] : 0;
  }
  SetLocalScale(scale);
}

const Mat4& Transform::LocalToWorld() const {
  if (!_isWorldStale) return _localToWorld;
  Mat4 local = glm::mat4_cast(glm::normalize(_rotation));
  for (int axis = 0; axis < 3; ++axis) local[axis] *= _scale[axis];
  local[3] = Vec4(_position, 1);
  // The parent is refreshed before this flag is cleared, which keeps the rule that InvalidateWorld
  // relies on: nothing fresh below a stale transform.
  _localToWorld = Above() ? Above()->LocalToWorld() * local : local;
  _isWorldStale = false;
  ++_worldVersion;
  return _localToWorld;
}

Mat4 Transform::WorldToLocal() const {
  const Mat4& matrix = LocalToWorld();
  // A determinant that is zero, subnormal, infinite or NaN fails isnormal and gives the zero
  // matrix.
  return std::isnormal(glm::determinant(matrix)) ? glm::inverse(matrix) : Mat4(0);
}

uint32_t Transform::WorldVersion() const {
  // Counts a pending change first. Several moves with no read between them add just one.
  LocalToWorld();
  return _worldVersion;
}

void Transform::Fields(FieldList& fields) {
  fields("position", _position);
  fields("rotation", _rotation);
  fields("scale", _scale);
}

void Transform::OnFieldsChanged() {
  InvalidateWorld();
  Owner().Notify(&Component::OnTransformChanged);
}

const Transform* Transform::Above() const {
  const SceneObject* const parent = Owner()._parent;
  return parent ? &parent->GetTransform() : nullptr;
}

void Transform::InvalidateWorld() {
  // Below a stale transform all are stale already.
  if (std::exchange(_isWorldStale, true)) return;
  for (const auto& child : Owner().Children()) child->GetTransform().InvalidateWorld();
}

}  // namespace miravo
