#pragma once

#include <array>

#include "platform/core/base/Math.h"

namespace miravo {

/// The light in one camera's picture, as shaders get it. Colours include their intensity.
struct Lighting {
  static constexpr int kMaxLamps = 4;

  /// What falls on a surface that faces up, and on one that faces down.
  Vec3 skyColor;
  Vec3 groundColor;

  Vec3 towardsSun = kUp;
  Vec3 sunColor;
  /// Whether the scene has an ambient light or a sun, however dark.
  bool hasMainLight = false;

  int lampCount = 0;
  /// The position, and in w the range.
  std::array<Vec4, kMaxLamps> lampPlaces;
  std::array<Vec3, kMaxLamps> lampColors;

  /// The colour, and in w the density.
  Vec4 fog;
};

}  // namespace miravo
