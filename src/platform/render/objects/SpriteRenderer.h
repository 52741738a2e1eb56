#pragma once

#include "platform/render/objects/ObjectRenderer.h"
#include "platform/render/pictures/Sprite.h"

namespace miravo {

/// Draws a sprite in its object's xy plane, with the sprite's pivot at the object's position and
/// the size that its pixels per unit give it.
class SpriteRenderer : public ObjectRenderer {
 public:
  Ref<Sprite> sprite;

  void Draw(DrawContext& context) override;
  void Fields(FieldList& fields) override;

 protected:
  const Material& DefaultMaterial() const override { return Material::Shared("Unlit/Transparent"); }

 private:
  Mesh _mesh;
  WeakRef<Sprite> _spriteOfMesh;
};

}  // namespace miravo
