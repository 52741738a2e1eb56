/*
 * Turns a renderer's fields into what the pipeline needs: a place to sort and cull by, and a draw
 * call. Both take their state from `EffectiveState`, so an object is sorted into the same queue
 * that it is drawn in.
 */
#include "platform/render/objects/ObjectRenderer.h"

namespace miravo {

DrawPlace ObjectRenderer::Place() const {
  DrawPlace place{.layer = Owner().Layer(),
                  .queue = EffectiveState().queue,
                  .sortingOrder = sortingOrder,
                  .center = GetTransform().Position()};
  // A background, such as the sky, goes wherever its shader puts it.
  const auto bounds = place.queue == RenderQueue::Background ? std::nullopt : Bounds();
  if (bounds) {
    const Mat4& model = GetTransform().LocalToWorld();
    // The largest axis scale keeps the whole shape inside the sphere: with a scale of (1, 2, 3), a
    // radius of 0.5 becomes 1.5.
    place.center = GetTransform().TransformPoint(bounds->center);
    place.radius = bounds->radius *
                   std::max({glm::length(model[0]), glm::length(model[1]), glm::length(model[2])});
  }
  return place;
}

void ObjectRenderer::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("material", material);
  fields("color", color);
  fields("sortingOrder", sortingOrder);
}

// The call points to this renderer's `properties`, which must therefore live until it is drawn.
DrawCall ObjectRenderer::CallFor(const Mesh& mesh, const Texture* mainTexture) const {
  return {.mesh = mesh,
          .material = EffectiveMaterial(),
          .model = GetTransform().LocalToWorld(),
          .properties = &properties,
          .mainTexture = mainTexture,
          .tint = color,
          .state = EffectiveState()};
}

RenderState ObjectRenderer::EffectiveState() const {
  RenderState state = EffectiveMaterial().state;
  if (color.a < 1 && state.queue == RenderQueue::Opaque) {
    state.queue = RenderQueue::Transparent;
    state.blend = Blend::Alpha;
    // A faded object keeps the material's depth writing, but at alpha 0 it must not hide what is
    // behind it.
    state.depthWrite &= color.a > 0;
  }
  return state;
}

}  // namespace miravo
