#include "platform/widgets/graphics/Image.h"

namespace miravo {
namespace {

constexpr float kReferencePixelsPerUnit = 100;
/// Tiles grow rather than become more than this along a side.
constexpr float kMostTiles = 100;

float UnitsPerPixel(const Sprite& sprite) {
  return kReferencePixelsPerUnit / sprite.PixelsPerUnit();
}

Vec2 NativeSize(const Sprite& sprite) { return sprite.Size() * UnitsPerPixel(sprite); }

/// The lines that cut a rectangle into nine.
std::array<Vec2, 4> Cuts(const Rect& rect, Vec2 low, Vec2 high) {
  return {rect.Min(), rect.Min() + low, rect.Max() - high, rect.Max()};
}

void AddSlices(WidgetMesh& mesh, const Sprite& sprite, const Rect& area, Color color) {
  const Vec2 low(sprite.Border().x, sprite.Border().y);
  const Vec2 high(sprite.Border().z, sprite.Border().w);
  // Borders that do not fit all shrink alike, so that round corners stay round.
  const Vec2 fitting = area.Size() / glm::max(low + high, 1.0f);
  const float scale = std::min({UnitsPerPixel(sprite), fitting.x, fitting.y});
  const Vec2 texel = 1.0f / sprite.GetTexture()->Size();

  const auto at = Cuts(area, low * scale, high * scale);
  const auto uv = Cuts(sprite.UvRect(), low * texel, high * texel);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const auto cell = [&](const auto& cuts) {
        return Rect::Between({cuts[column].x, cuts[row].y}, {cuts[column + 1].x, cuts[row + 1].y});
      };
      if (cell(at).width > 0 && cell(at).height > 0) mesh.AddRect(cell(at), cell(uv), color);
    }
  }
}

void AddTiles(WidgetMesh& mesh, const Sprite& sprite, const Rect& area, Color color) {
  const Vec2 tile = glm::max(NativeSize(sprite), area.Size() / kMostTiles);
  const Vec2 tiles = area.Size() / tile;
  const Rect uv = sprite.UvRect();
  for (int row = 0; row < tiles.y; ++row) {
    for (int column = 0; column < tiles.x; ++column) {
      const Vec2 index(column, row);
      const Vec2 share = glm::min(tiles - index, 1.0f);
      mesh.AddRect(Rect::Between(area.Min() + index * tile, area.Min() + (index + share) * tile),
                   Rect::Between(uv.Min(), Lerp(uv, share)), color);
    }
  }
}

void AddLinearFill(WidgetMesh& mesh, const WidgetMesh& whole, const Rect& area, Vec2 direction,
                   float amount) {
  const HalfPlane filled{area.Center() + direction * area.Size() * (amount - 0.5f), -direction};
  mesh.AddClipped(whole, {&filled, 1});
}

/// `sense` is 1 for clockwise and -1 for the other way.
void AddRadialFill(WidgetMesh& mesh, const WidgetMesh& whole, const Rect& area, float sense,
                   float amount) {
  const auto beyond = [&](float turns) {
    const float angle = turns * glm::two_pi<float>();
    return Vec2(sense * std::cos(angle), -std::sin(angle));
  };
  // Half a turn at a time, since only that much is convex.
  for (const float start : {0.0f, 0.5f}) {
    if (amount <= start) return;
    const HalfPlane wedge[] = {{area.Center(), beyond(start)},
                               {area.Center(), -beyond(std::min(amount, start + 0.5f))}};
    mesh.AddClipped(whole, wedge);
  }
}

}  // namespace

void Image::SetSprite(Ref<Sprite> sprite) {
  _picture.sprite = std::move(sprite);
  OnFieldsChanged();
}

void Image::SetOverrideSprite(Ref<Sprite> sprite) {
  _picture.overrideSprite = std::move(sprite);
  OnFieldsChanged();
}

Ref<Texture> Image::MainTexture() const {
  return _picture.Shown() ? _picture.Shown()->GetTexture() : nullptr;
}

void Image::SetImageType(ImageType type) {
  _picture.type = type;
  OnFieldsChanged();
}

void Image::SetPreserveAspect(bool preserveAspect) {
  _picture.preserveAspect = preserveAspect;
  OnFieldsChanged();
}

void Image::SetFillAmount(float amount) {
  _picture.fillAmount = amount;
  OnFieldsChanged();
}

void Image::SetNativeSize() {
  if (_picture.sprite) GetRectTransform().SetFixedSize(NativeSize(*_picture.sprite));
}

LayoutSize Image::Measure(Axis axis) {
  const bool hasOwnSize = _picture.type == ImageType::Simple || _picture.type == ImageType::Filled;
  if (!_picture.sprite || !hasOwnSize) return {};
  const Vec2 size = NativeSize(*_picture.sprite);
  const bool followsWidth = axis == kVertical && _picture.preserveAspect;
  return {.preferred = followsWidth ? GetRect().width * size.y / size.x : size[axis]};
}

void Image::Fields(FieldList& fields) {
  Graphic::Fields(fields);
  fields("sprite", _picture.sprite);
  fields("type", _picture.type);
  fields("preserveAspect", _picture.preserveAspect);
  fields("fillMethod", _picture.fillMethod);
  fields("fillAmount", _picture.fillAmount);
}

void Image::OnFieldsChanged() {
  Graphic::OnFieldsChanged();
  _picture.fillAmount = std::min(1.0f, std::max(0.0f, _picture.fillAmount));
  if (_picture == _seenPicture) return;
  const Picture before = std::exchange(_seenPicture, _picture);
  const auto sizing = [](const Picture& p) { return std::tie(p.sprite, p.type, p.preserveAspect); };
  if (sizing(before) != sizing(_picture)) SetLayoutDirty();
  SetVerticesDirty();
  if (before.Shown() != _picture.Shown()) SetMaterialDirty();
}

void Image::PopulateMesh(WidgetMesh& mesh) {
  const Rect area = PictureArea();
  if (area.width <= 0 || area.height <= 0) return;
  const float amount = _picture.fillAmount;
  if (_picture.type != ImageType::Filled || amount == 1) return AddPicture(mesh, area);
  if (amount == 0) return;

  WidgetMesh whole;
  whole.UseTexture(MainTexture());
  AddPicture(whole, area);
  switch (_picture.fillMethod) {
    case FillMethod::LeftToRight:
      return AddLinearFill(mesh, whole, area, {1, 0}, amount);
    case FillMethod::RightToLeft:
      return AddLinearFill(mesh, whole, area, {-1, 0}, amount);
    case FillMethod::BottomToTop:
      return AddLinearFill(mesh, whole, area, {0, 1}, amount);
    case FillMethod::TopToBottom:
      return AddLinearFill(mesh, whole, area, {0, -1}, amount);
    case FillMethod::Clockwise:
      return AddRadialFill(mesh, whole, area, 1, amount);
    case FillMethod::CounterClockwise:
      return AddRadialFill(mesh, whole, area, -1, amount);
  }
}

void Image::AddPicture(WidgetMesh& mesh, const Rect& area) const {
  const auto& sprite = _picture.Shown();
  if (sprite && _picture.type == ImageType::Sliced) {
    return AddSlices(mesh, *sprite, area, GetColor());
  }
  if (sprite && _picture.type == ImageType::Tiled) return AddTiles(mesh, *sprite, area, GetColor());
  mesh.AddRect(area, SpriteUv(), GetColor());
}

Rect Image::PictureArea() const {
  const auto& sprite = _picture.Shown();
  if (!sprite || !_picture.preserveAspect) return GetRect();
  const Vec2 fitting = GetRect().Size() / sprite->Size();
  const Vec2 size = sprite->Size() * std::min(fitting.x, fitting.y);
  const Vec2 min = -size * GetRectTransform().Pivot();
  return Rect::Between(min, min + size);
}

Rect Image::SpriteUv() const {
  return _picture.Shown() ? _picture.Shown()->UvRect() : Rect{0, 0, 1, 1};
}

}  // namespace miravo
