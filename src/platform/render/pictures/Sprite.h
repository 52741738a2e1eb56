#pragma once

#include "platform/render/pictures/Texture.h"

namespace miravo {

struct SpriteLayout {
  /// In the texture's pixels. All of the texture, if absent.
  std::optional<Rect> rect;
  /// The left, bottom, right and top margins that do not stretch when it is sliced, in pixels.
  Vec4 border;
  /// The point that is put at an object's position, from (0, 0) to (1, 1).
  Vec2 pivot{0.5f};
  float pixelsPerUnit = 100;
};

/// A part of a texture, with how it is laid out. Every picture file also loads as a sprite.
class Sprite : public Asset {
 public:
  static constexpr std::string_view kExtensions[] = {".png", ".jpg", ".jpeg"};
  static constexpr bool kIsDispensable = true;
  static Ref<Sprite> Load(const AssetFile& file);

  /// Throws `ArgumentError` when the layout does not fit the texture.
  explicit Sprite(Ref<Texture> texture, SpriteLayout layout = {});

  const Ref<Texture>& GetTexture() const { return _texture; }
  /// In the texture's pixels.
  Rect GetRect() const { return _layout.rect.value_or(Rect::Between({}, _texture->Size())); }
  /// The same in texture coordinates.
  Rect UvRect() const;
  Vec2 Size() const { return GetRect().Size(); }
  /// Left, bottom, right and top.
  Vec4 Border() const { return _layout.border; }
  Vec2 Pivot() const { return _layout.pivot; }
  float PixelsPerUnit() const { return _layout.pixelsPerUnit; }

 private:
  Ref<Texture> _texture;
  SpriteLayout _layout;
};

}  // namespace miravo
