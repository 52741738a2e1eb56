#pragma once

#include "platform/core/base/IntrusiveList.h"
#include "platform/render/drawing/Lighting.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

class Camera;

/// Lights the pictures of the cameras that see its object's layer. Nothing casts a shadow.
class Light : public Component, public ListLink {
 public:
  /// A camera that sees no ambient light and no sun gets plain daylight.
  static Lighting SeenBy(const Camera& camera);

  Color color;
  float intensity = 1;

  void Fields(FieldList& fields) override;

 protected:
  virtual void AddTo(Lighting& lighting) const = 0;
  Vec3 Strength(Color of) const { return Vec3(of.ToVec4()) * intensity; }

  void OnEnable() override;
  void OnDisable() override { Unlink(); }
};

/// Comes from everywhere: in its colour from above, and in the ground's from below.
class AmbientLight : public Light {
 public:
  Color groundColor{0.5f, 0.5f, 0.5f};

  void Fields(FieldList& fields) override;

 protected:
  void AddTo(Lighting& lighting) const override;
};

/// Shines along its object's z axis, from far away. Of several, the last one enabled counts.
class SunLight : public Light {
 protected:
  void AddTo(Lighting& lighting) const override;
};

/// Shines all round its object, and fades to nothing at its range. The first
/// `Lighting::kMaxLamps` count.
class LampLight : public Light {
 public:
  float range = 10;

  void Fields(FieldList& fields) override;

 protected:
  void AddTo(Lighting& lighting) const override;
};

/// Fades lit surfaces into its colour. About two thirds are gone at 1 / `density` units.
class Fog : public Light {
 public:
  float density = 0.01f;

  void Fields(FieldList& fields) override;

 protected:
  void AddTo(Lighting& lighting) const override;
};

}  // namespace miravo
