#pragma once

#include <string>

#include "platform/core/base/Math.h"

namespace miravo {

struct LabelStyle {
  /// In pixels.
  float fontSize = 14;
  Color color;
};

/// Shows a line of text over everything else, for this frame only: call it in every update for as
/// long as it is to be seen. It begins at the top left of `rect`, which is in screen pixels with y
/// up, and may reach beyond. It catches no fingers.
void DrawLabel(const Rect& rect, std::string text, const LabelStyle& style = {});

}  // namespace miravo
