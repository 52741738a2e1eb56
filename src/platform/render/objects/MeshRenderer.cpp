/*
 * Finds the shape that a `MeshFilter` names and draws it through the shared `ObjectRenderer` call.
 * Without a shape nothing is drawn.
 */
#include "platform/render/objects/MeshRenderer.h"

namespace miravo {

const Mesh* MeshFilter::Shape() const {
  return mesh || !primitive ? mesh.Get() : &MeshOf(*primitive);
}

void MeshFilter::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("mesh", mesh);
  fields("primitive", primitive);
}

void MeshRenderer::Draw(DrawContext& context) {
  if (const Mesh* const shape = Shape()) context.Draw(CallFor(*shape, texture.Get()));
}

void MeshRenderer::Fields(FieldList& fields) {
  ObjectRenderer::Fields(fields);
  fields("texture", texture);
}

std::optional<Sphere> MeshRenderer::Bounds() const {
  const Mesh* const shape = Shape();
  // Not `nullopt`, which would mean that the object is never out of view.
  return shape ? shape->Bounds() : Sphere();
}

const Mesh* MeshRenderer::Shape() const {
  // Looks again on each call until there is a filter, so it may be added after the renderer. From
  // then on the found one is kept.
  if (!_filter) _filter = Owner().GetComponent<MeshFilter>();
  return _filter ? _filter->Shape() : nullptr;
}

}  // namespace miravo
