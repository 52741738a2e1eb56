#include "platform/widgets/graphics/RoundedImage.h"

namespace miravo {
namespace {

/// The unit of `WidgetVertex::shape` is the softness. Where that is less than a pixel, as this is,
/// the shader fades the edge over one pixel.
constexpr float kLeastSoftness = 0.02f;

}  // namespace

void Codec<CornerRadii>::Read(const JsonReader& json, CornerRadii& value) {
  value.radii = ReadRepeating(json);
}

void Codec<CornerRadii>::Write(JsonWriter json, const CornerRadii& value) {
  WriteJson(json, std::vector{value.radii[0], value.radii[1], value.radii[2], value.radii[3]});
}

void RoundedImage::SetBorderWidth(float width) {
  _outline.borderWidth = width;
  OnFieldsChanged();
}

CornerRadii RoundedImage::OutlineRadii() const {
  const Rect area = PictureArea();
  return {glm::max(glm::min(_outline.radius.radii, std::min(area.width, area.height) / 2), 0.0f)};
}

bool RoundedImage::Covers(Vec2 point) const {
  const Rect area = PictureArea();
  const Vec2 offset = point - area.Center();
  const float radius = OutlineRadii().Towards(offset);
  return glm::length(glm::max(glm::abs(offset) - area.Size() / 2.0f + radius, 0.0f)) <= radius;
}

void RoundedImage::Fields(FieldList& fields) {
  Image::Fields(fields);
  fields("radius", _outline.radius);
  fields("borderWidth", _outline.borderWidth);
  fields("borderColor", _outline.borderColor);
  fields("softness", _outline.softness);
}

void RoundedImage::OnFieldsChanged() {
  Image::OnFieldsChanged();
  if (Assign(_seenOutline, _outline)) SetVerticesDirty();
}

void RoundedImage::AddPicture(WidgetMesh& mesh, const Rect& area) const {
  const float throughout = area.width + area.height + _outline.softness;
  if (_outline.borderWidth <= 0) return AddBand(mesh, area, 0, throughout, GetColor());

  const float pixel = 1 / PixelsPerUnit();
  const float border = std::max(1.0f, std::round(_outline.borderWidth / pixel)) * pixel;
  // Under an opaque border the fill stops short, or it would show through the smoothed edge.
  AddBand(mesh, area, _outline.borderColor.a < 1 ? 0 : border - pixel * 0.75f, throughout,
          GetColor());
  mesh.UseTexture(nullptr);
  AddBand(mesh, area, 0, border, _outline.borderColor);
}

void RoundedImage::AddBand(WidgetMesh& mesh, const Rect& area, float from, float to,
                           Color color) const {
  const float unit = std::max(_outline.softness, kLeastSoftness);
  const float fringe = std::max(unit / 2, 1 / PixelsPerUnit());
  const Vec2 half = area.Size() / 2.0f;
  const Vec2 outer = half + fringe;
  const CornerRadii radii = OutlineRadii();
  const Rect uv = SpriteUv();

  for (const Vec2& side : {Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1), Vec2(-1, -1)}) {
    const float radius = radii.Towards(side);
    const auto at = [&](float x, float y) {
      const Vec2 offset = Vec2(x, y) * side;
      return WidgetVertex{Vec3(area.Center() + offset, 0), color,
                          Lerp(uv, offset / area.Size() + 0.5f),
                          Vec4(Vec2(x, y) - half + radius, radius - from, to - from) / unit};
    };

    // A border leaves out the empty middle. A circle is this much of its radius from its corner.
    constexpr float kCornerCut = 0.3f;
    const Vec2 hole = half - to - fringe - std::max(0.0f, radius - to) * kCornerCut;
    if (hole.x > 0 && hole.y > 0) {
      mesh.AddQuad({at(0, outer.y), at(outer.x, outer.y), at(hole.x, hole.y), at(0, hole.y)});
      mesh.AddQuad({at(outer.x, outer.y), at(outer.x, 0), at(hole.x, 0), at(hole.x, hole.y)});
    } else {
      mesh.AddQuad({at(0, outer.y), at(outer.x, outer.y), at(outer.x, 0), at(0, 0)});
    }
  }
}

}  // namespace miravo
