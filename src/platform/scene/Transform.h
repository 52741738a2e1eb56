#pragma once

#include <cstdint>

#include "platform/core/base/Math.h"
#include "platform/scene/Component.h"

namespace miravo {

/// Where an object is, relative to its parent. Every object has exactly one.
class Transform final : public Component {
 public:
  Vec3 LocalPosition() const { return _position; }
  Quat LocalRotation() const { return _rotation; }
  Vec3 LocalEulerAngles() const { return ToEuler(_rotation); }
  Vec3 LocalScale() const { return _scale; }
  void SetLocalPosition(Vec3 position) { SetLocal(position, _rotation, _scale); }
  void SetLocalRotation(Quat rotation) { SetLocal(_position, rotation, _scale); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
  void SetLocalScale(Vec3 scale) { SetLocal(_position, _rotation, scale); }
  void SetLocal(Vec3 position, Quat rotation, Vec3 scale);
  void ResetLocal() { SetLocal({}, {}, Vec3(1)); }

  // In world space.
  Vec3 Position() const { return LocalToWorld()[3]; }
  Quat Rotation() const;
  /// Exact unless a rotated object is below an unevenly scaled one.
  Vec3 Scale() const;
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void SetScale(Vec3 scale);

  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }
  void LookAt(Vec3 point, Vec3 up = kUp) { SetRotation(LookRotation(point - Position(), up)); }

  const Mat4& LocalToWorld() const;
  /// All zero for an object that is scaled flat.
  Mat4 WorldToLocal() const;
  Vec3 TransformPoint(Vec3 local) const { return LocalToWorld() * Vec4(local, 1); }
  Vec3 TransformVector(Vec3 local) const { return LocalToWorld() * Vec4(local, 0); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal() * Vec4(world, 1); }
  Vec3 InverseTransformVector(Vec3 world) const { return WorldToLocal() * Vec4(world, 0); }

  /// Differs from its earlier value whenever the object may have moved in the world.
  uint32_t WorldVersion() const;

  void Fields(FieldList& fields) override;
  void OnFieldsChanged() override;

 private:
  friend class SceneObject;

  const Transform* Above() const;
  void InvalidateWorld();

  Vec3 _position;
  Quat _rotation;
  Vec3 _scale{1};

  mutable Mat4 _localToWorld;
  mutable uint32_t _worldVersion = 0;
  mutable bool _isWorldStale = true;
};

}  // namespace miravo
