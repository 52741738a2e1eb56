#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/render/pictures/Texture.h"

namespace miravo {

struct WidgetVertex {
  /// In the graphic's own space.
  Vec3 position;
  Color color;
  Vec2 uv;
  /// Where the vertex lies in a rounded outline; see `RoundedImage`. The default is deep inside.
  Vec4 shape{0, 0, 1, 2};
};

/// Keeps the points whose `Distance` is not negative.
struct HalfPlane {
  Vec2 point;
  Vec2 inwards;

  float Distance(Vec2 other) const { return glm::dot(other - point, inwards); }
};

/// The triangles of a graphic, in drawing order. They may face either way.
class WidgetMesh {
 public:
  /// Consecutive triangles with one texture.
  struct Run {
    Ref<Texture> texture;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
  };

  /// Keeps its memory.
  void Clear();
  /// For the triangles that are added from now on. None means plain white. A texture's pixels may
  /// change without the mesh being rebuilt. One of `PixelFormat::R8`, such as a glyph atlas, is
  /// white, and as opaque as its channel says.
  void UseTexture(Ref<Texture> texture) { _texture = std::move(texture); }

  /// The corners go round the quad, and stay in this order among the vertices.
  void AddQuad(const std::array<WidgetVertex, 4>& corners) { AddPolygon(corners); }
  /// From the top left corner, clockwise.
  void AddRect(const Rect& rect, const Rect& uv, Color color);
  /// It must be convex.
  void AddPolygon(std::span<const WidgetVertex> corners);
  /// Adds the part of `other` that is within all the half-planes, with its textures.
  void AddClipped(const WidgetMesh& other, std::span<const HalfPlane> planes);

  std::span<WidgetVertex> Vertices() { return _vertices; }
  std::span<const WidgetVertex> Vertices() const { return _vertices; }
  std::span<const uint32_t> Indices() const { return _indices; }
  std::span<const Run> Runs() const { return _runs; }

 private:
  std::vector<WidgetVertex> _vertices;
  std::vector<uint32_t> _indices;
  std::vector<Run> _runs;
  Ref<Texture> _texture;
  /// A polygon before and after a cut.
  std::vector<WidgetVertex> _uncut;
  std::vector<WidgetVertex> _cut;
};

}  // namespace miravo
