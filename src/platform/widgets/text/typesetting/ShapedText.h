#pragma once

#include <optional>
#include <vector>

#include "platform/widgets/text/typesetting/LineBreaks.h"
#include "platform/widgets/text/typesetting/StyledText.h"

namespace miravo {

/// Lengths are in ems.
struct ShapedCharacter {
  char32_t code = 0;
  /// Empty when it draws nothing, as when its neighbour's glyph stands for both.
  Ref<FontFace> face;
  uint32_t glyph = 0;
  float advance = 0;
  Vec2 offset;
  LineBreak breakAfter = LineBreak::Forbidden;
  std::optional<Color> color;
};

/// A text as one endless line of glyphs, at most one for each character. It holds for every size
/// and width, so wrapping and fitting never shape it again.
struct ShapedText {
  std::vector<ShapedCharacter> characters;
  /// Those of the text's own font, so that lines are evenly spaced whatever fallbacks they use.
  float ascent = 1;
  float descent = 0;

  ShapedText() = default;
  /// Without a font it takes the system's default.
  ShapedText(const StyledText& text, const Ref<Font>& font);
};

}  // namespace miravo
