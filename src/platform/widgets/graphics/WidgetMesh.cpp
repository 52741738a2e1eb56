/*
 * Collects triangles into runs that share a texture, and cuts them along half-planes. Rectangles
 * and quads end in `AddPolygon`, which alone appends vertices, indices and runs. `AddClipped`
 * takes another mesh's triangles one by one, passes each through `Cut` for every plane, and adds
 * what is left the same way.
 */
#include "platform/widgets/graphics/WidgetMesh.h"

#include "platform/widgets/layout/Geometry.h"

namespace miravo {
namespace {

WidgetVertex Between(const WidgetVertex& a, const WidgetVertex& b, float t) {
  return {glm::mix(a.position, b.position, t),
          Color::FromVec4(glm::mix(a.color.ToVec4(), b.color.ToVec4(), t)), glm::mix(a.uv, b.uv, t),
          a.shape + (b.shape - a.shape) * t};
}

void Cut(std::span<const WidgetVertex> polygon, const HalfPlane& plane,
         std::vector<WidgetVertex>& kept) {
  kept.clear();
  for (size_t index = 0; index < polygon.size(); ++index) {
    const WidgetVertex& from = polygon[index];
    const WidgetVertex& to = polygon[(index + 1) % polygon.size()];
    const float here = plane.Distance(from.position);
    const float there = plane.Distance(to.position);
    if (here >= 0) kept.push_back(from);
    // The edge crosses the plane only if the signs differ: distances 3 and -1 cut it at 3 / 4 of
    // the way. A corner exactly on the plane makes the product 0, so it is kept once and not
    // doubled.
    if (here * there < 0) kept.push_back(Between(from, to, here / (here - there)));
  }
}

}  // namespace

void WidgetMesh::Clear() {
  _vertices.clear();
  _indices.clear();
  _runs.clear();
  _texture = nullptr;
}

void WidgetMesh::AddRect(const Rect& rect, const Rect& uv, Color color) {
  const auto at = [&](float x, float y) {
    return WidgetVertex{Vec3(Lerp(rect, {x, y}), 0), color, Lerp(uv, {x, y})};
  };
  AddQuad({at(0, 1), at(1, 1), at(1, 0), at(0, 0)});
}

void WidgetMesh::AddPolygon(std::span<const WidgetVertex> corners) {
  // A triangle that was cut away entirely ends here, before it could open an empty run.
  if (corners.size() < 3) return;
  if (_runs.empty() || _runs.back().texture != _texture) {
    _runs.push_back({_texture, static_cast<uint32_t>(_indices.size())});
  }
  const auto first = static_cast<uint32_t>(_vertices.size());
  _vertices.insert(_vertices.end(), corners.begin(), corners.end());
  // A fan around the first corner: a quad gives 0, 1, 2 and 0, 2, 3.
  for (uint32_t last = first + 2; last < _vertices.size(); ++last) {
    _indices.insert(_indices.end(), {first, last - 1, last});
  }
  _runs.back().indexCount = _indices.size() - _runs.back().firstIndex;
}

// `other` must not be this mesh, since adding grows the arrays that are being read. Afterwards the
// texture of the last run stays in use.
void WidgetMesh::AddClipped(const WidgetMesh& other, std::span<const HalfPlane> planes) {
  for (const Run& run : other._runs) {
    UseTexture(run.texture);
    for (uint32_t at = run.firstIndex; at < run.firstIndex + run.indexCount; at += 3) {
      _cut.clear();
      for (const uint32_t index : other.Indices().subspan(at, 3)) {
        _cut.push_back(other._vertices[index]);
      }
      for (const HalfPlane& plane : planes) {
        _uncut.swap(_cut);
        Cut(_uncut, plane, _cut);
      }
      AddPolygon(_cut);
    }
  }
}

}  // namespace miravo
