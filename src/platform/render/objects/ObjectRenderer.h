#pragma once

#include "platform/render/drawing/Drawable.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

/// A component that shows its object to the cameras that see the object's layer.
class ObjectRenderer : public Component, public Drawable {
 public:
  /// Shared with whoever else has it. Without one, each kind of renderer has its default.
  Ref<Material> material;
  /// Multiplies what is drawn. Alpha below 1 fades even an opaque material.
  Color color;
  int sortingOrder = 0;
  /// Values that come before the material's, for this renderer alone.
  PropertyBlock properties;

  DrawPlace Place() const override;
  void Fields(FieldList& fields) override;

 protected:
  virtual const Material& DefaultMaterial() const = 0;
  /// In the object's space. None for something that is never left out as being out of view.
  virtual std::optional<Sphere> Bounds() const { return std::nullopt; }

  /// The call that draws `mesh` at the object's place, with the fields above.
  DrawCall CallFor(const Mesh& mesh, const Texture* mainTexture) const;

  void OnEnable() override { Show(); }
  void OnDisable() override { Hide(); }

 private:
  const Material& EffectiveMaterial() const { return material ? *material : DefaultMaterial(); }
  RenderState EffectiveState() const;
};

}  // namespace miravo
