#pragma once

#include "platform/render/pictures/Sprite.h"

namespace miravo {

/// What the optional side file "NAME.png.json" says about the picture "NAME.png".
struct PictureSettings {
  Sampling sampling{.filter = TextureFilter::Mipmapped};
  SpriteLayout layout;

  static PictureSettings Of(const AssetFile& picture);
};

}  // namespace miravo
