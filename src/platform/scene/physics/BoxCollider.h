#pragma once

#include <optional>

#include "platform/scene/SceneObject.h"

namespace miravo {

/// A box in its object's space. Nothing collides or falls: boxes only overlap and are hit by rays.
class BoxCollider : public Component {
 public:
  Vec3 center;
  Vec3 size{1};
  bool isTrigger = false;

  bool Overlaps(const BoxCollider& other) const;
  /// How far along the ray it enters the box. A ray from inside does not.
  std::optional<float> Raycast(const Ray& ray) const;

  void Fields(FieldList& fields) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// Marks the colliders on and below its object as moving, which makes trigger volumes report them.
/// It is always kinematic and without gravity.
class RigidBody : public Component {};

}  // namespace miravo
