/*
 * Converts float colours to the packed form, and packed ones to text.
 */
#include "ar/frames/Color565.h"

#include <algorithm>

#include "platform/core/base/Format.h"

namespace miravo {

Color565 Color565::FromColor(const Color& color) {
  const auto channel = [](float value, float scale) {
    // The mask serves as the scale and the cast truncates: 0.5 gives 124 for red, which packing
    // lowers to 120.
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * scale);
  };
  return {channel(color.r, R_MASK), channel(color.g, G_MASK), channel(color.b, B_MASK)};
}

std::string Color565::ToString() const {
  return Format("Color565(R: {0}, G: {1}, B: {2})", R(), G(), B());
}

}  // namespace miravo
