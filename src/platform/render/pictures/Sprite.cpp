/*
 * Cuts a sprite out of a texture and refuses a layout that does not fit. Loading takes the texture
 * and the layout from one picture file, and an argument error on the way is rethrown as a data
 * error that names that file.
 */
#include "platform/render/pictures/Sprite.h"

#include "platform/render/pictures/PictureSettings.h"

namespace miravo {

Ref<Sprite> Sprite::Load(const AssetFile& file) {
  try {
    return Make<Sprite>(file.library.Load<Texture>(file.path), PictureSettings::Of(file).layout);
  } catch (const ArgumentError& error) {
    throw InvalidDataError(Format("{0}: {1}", file.path, error.what()));
  }
}

Sprite::Sprite(Ref<Texture> texture, SpriteLayout layout)
    : _texture(std::move(texture)), _layout(layout) {
  if (!_texture) throw ArgumentNullError("A sprite needs a texture.");
  const Rect rect = GetRect();
  const Vec4 border = layout.border;
  // What is left beyond the right and top edges: a rectangle from 40 to 70 in a texture 64 wide
  // gives -6 and throws.
  const Vec2 margins = _texture->Size() - rect.Max();
  const Vec2 middle = rect.Size() - Vec2(border.x + border.z, border.y + border.w);
  if (std::min({rect.x, rect.y, margins.x, margins.y}) < 0) {
    throw ArgumentError("The sprite's rectangle is not inside its picture.");
  }
  if (std::min({border.x, border.y, border.z, border.w, middle.x, middle.y}) < 0) {
    throw ArgumentError("The sprite's border is not inside its rectangle.");
  }
  if (layout.pixelsPerUnit <= 0) throw ArgumentError("A sprite's pixels per unit must be above 0.");
}

Rect Sprite::UvRect() const {
  const Rect rect = GetRect();
  return Rect::Between(rect.Min() / _texture->Size(), rect.Max() / _texture->Size());
}

}  // namespace miravo
