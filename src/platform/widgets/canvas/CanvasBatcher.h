#pragma once

#include <optional>
#include <vector>

#include "platform/render/drawing/DrawContext.h"
#include "platform/widgets/canvas/DrawList.h"

namespace miravo {

/// Joins the graphics of a draw list into one mesh, and neighbours that can share a draw into one.
///
/// Graphics without a texture go with any neighbour. Rectangle masks cut the triangles here and so
/// cost no draw. Shape masks count in the stencil, and the innermost rounded one is also smoothed
/// by the default shader.
///
/// What an item adds depends only on the item and on what came before it, so a list that differs
/// from the last one from some item on is batched again from there: a graphic whose mesh alone
/// changes each frame, as a fill does, costs the items after it rather than the whole canvas.
class CanvasBatcher {
 public:
  /// Tells whether the list or the root's space had changed, so that the mesh was built anew in
  /// the root's space.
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

  /// The root's, which the mesh is built in, and how it meets the pixels.
  struct Space {
    Mat4 worldToRoot;
    Rect rect;
    float pixelsPerUnit;
    bool snaps;

    explicit Space(const Canvas& root);
    bool operator==(const Space&) const = default;
  };

  /// How far the mesh and the batches were built before an item. The last batch is kept whole,
  /// since the item may join it.
  struct Mark {
    uint32_t vertexCount;
    uint32_t indexCount;
    size_t batchCount;
    Batch last;
  };

  /// Takes the mesh and the batches back to where they stood before the item.
  void RewindTo(size_t item);

  DrawList _batchedList;
  std::optional<Space> _space;
  /// One for each item of the batched list.
  std::vector<Mark> _marks;
  Mesh _mesh;
  std::vector<Batch> _batches;
  PropertyBlock _clipProperties;

  // Kept for their memory.
  WidgetMesh _clipped;
  std::vector<HalfPlane> _planes;
};

}  // namespace miravo
