#pragma once

#include "platform/core/json/Json.h"

namespace miravo {

/// Indexes a `Vec2`.
enum Axis { kHorizontal, kVertical };
inline constexpr Axis kAxes[] = {kHorizontal, kVertical};

enum class Alignment {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight,
};

/// The place in a rectangle, from (0, 0) at the bottom left to (1, 1).
inline Vec2 ToFraction(Alignment alignment) {
  const auto [row, column] = std::div(static_cast<int>(alignment), 3);
  return Vec2(column, 2 - row) * 0.5f;
}

/// Distances inwards from a rectangle's sides. A file gives one number for all, two for left and
/// right and for top and bottom, or all four in this order.
struct Insets {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  Vec2 AtMin() const { return {left, bottom}; }
  Vec2 AtMax() const { return {right, top}; }
  Vec2 Total() const { return AtMin() + AtMax(); }
  Rect Shrink(const Rect& rect) const {
    return Rect::Between(rect.Min() + AtMin(), rect.Max() - AtMax());
  }
  bool operator==(const Insets&) const = default;
};

MIRAVO_DECLARE_CODEC(Insets);

/// Reads four numbers, or one or two that repeat.
Vec4 ReadRepeating(const JsonReader& json);

inline Vec2 Lerp(const Rect& rect, Vec2 fraction) { return rect.Min() + rect.Size() * fraction; }

}  // namespace miravo
