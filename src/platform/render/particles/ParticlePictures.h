#pragma once

#include "platform/render/pictures/Texture.h"

namespace miravo {

/// White pictures for particles that need no file.
enum class ParticlePicture {
  /// A bright core in a soft halo.
  Glow,
  /// A glint with four rays.
  Sparkle,
  Disc,
  Bubble,
  Square,
};

/// The application's one texture of that picture.
const Texture& TextureOf(ParticlePicture picture);

}  // namespace miravo
