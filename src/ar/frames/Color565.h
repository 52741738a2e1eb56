#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/base/Math.h"

namespace miravo {

/// A colour in 16 bits: red in bits 11 to 15, green in 5 to 10, blue in 0 to 4.
struct Color565 {
  static constexpr uint8_t R_MASK = 248;
  static constexpr uint8_t G_MASK = 252;
  static constexpr uint8_t B_MASK = 248;

  uint16_t bits = 0;

  Color565() = default;
  Color565(uint8_t red, uint8_t green, uint8_t blue)
      : bits(static_cast<uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | (blue >> 3))) {}
  /// Alpha is dropped.
  static Color565 FromBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t /*alpha*/) {
    return {red, green, blue};
  }
  /// Each channel clamped to [0, 1] first.
  static Color565 FromColor(const Color& color);

  /// 8-bit channels whose low bits are zero.
  uint8_t R() const { return static_cast<uint8_t>((bits >> 8) & 0xF8); }
  uint8_t G() const { return static_cast<uint8_t>((bits >> 3) & 0xFC); }
  uint8_t B() const { return static_cast<uint8_t>((bits << 3) & 0xFF); }

  /// Red, green, blue and an opaque alpha.
  std::array<uint8_t, 4> ToBytes() const { return {R(), G(), B(), 255}; }
  /// Opaque.
  Color ToColor() const { return {R() / 248.0f, G() / 252.0f, B() / 248.0f, 1}; }
  std::string ToString() const;

  bool operator==(const Color565&) const = default;
};

}  // namespace miravo

template <>
struct std::hash<miravo::Color565> {
  size_t operator()(const miravo::Color565& color) const noexcept {
    return std::hash<uint16_t>()(color.bits);
  }
};
