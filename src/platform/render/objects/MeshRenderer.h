#pragma once

#include "platform/render/meshes/Primitives.h"
#include "platform/render/objects/ObjectRenderer.h"

namespace miravo {

/// Gives its object a shape: a mesh, or else a primitive.
class MeshFilter : public Component {
 public:
  Ref<Mesh> mesh;
  std::optional<Primitive> primitive;

  /// Null when it has neither.
  const Mesh* Shape() const;

  void Fields(FieldList& fields) override;
};

/// Draws the shape of the `MeshFilter` on its object, by default with the shader "Lit".
class MeshRenderer : public ObjectRenderer {
 public:
  /// In place of the material's main texture.
  Ref<Texture> texture;

  void Draw(DrawContext& context) override;
  void Fields(FieldList& fields) override;

 protected:
  const Material& DefaultMaterial() const override { return Material::Shared("Lit"); }
  std::optional<Sphere> Bounds() const override;

 private:
  const Mesh* Shape() const;

  mutable Ref<MeshFilter> _filter;
};

}  // namespace miravo
