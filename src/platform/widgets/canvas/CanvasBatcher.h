#pragma once

#include <vector>

#include "platform/render/drawing/DrawContext.h"
#include "platform/widgets/canvas/DrawList.h"

namespace miravo {

/// Joins the graphics of a draw list into one mesh, and neighbours that can share a draw into one.
///
/// Graphics without a texture go with any neighbour. Rectangle masks cut the triangles here and so
/// cost no draw. Shape masks count in the stencil, and the innermost rounded one is also smoothed
/// by the default shader.
class CanvasBatcher {
 public:
  /// Tells whether the list had changed, so that the mesh was built anew in the root's space.
  bool Update(const DrawList& list, const Canvas& root);
  void Clear();

  void Draw(DrawContext& context, const Mat4& rootToWorld);
  int DrawCount() const { return static_cast<int>(_batches.size()); }

 private:
  class Builder;

  /// What neighbours must have in common.
  struct Setup {
    DrawList::Role role;
    int stencilDepth;
    /// Empty for the default one.
    Ref<Material> material;
    /// Of the rounded mask; zero without one.
    Vec2 clipHalfSize;
    Vec4 clipRadii;

    bool operator==(const Setup&) const = default;
  };

  struct Batch {
    Setup setup;
    Ref<Texture> texture;
    /// A set of `ShaderFeature`s.
    uint8_t features;
    /// Of the graphics' rectangles, as a share of the canvas.
    float largestArea;
    IndexRange range;
  };

  DrawList _batchedList;
  Mesh _mesh;
  std::vector<Batch> _batches;
  PropertyBlock _clipProperties;

  // Kept for their memory.
  WidgetMesh _clipped;
  std::vector<HalfPlane> _planes;
};

}  // namespace miravo
