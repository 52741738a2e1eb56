#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/widgets/text/fonts/Font.h"

namespace miravo {

struct CharacterStyle {
  FontStyle fontStyle = FontStyle::Normal;
  /// None for the text's own.
  std::optional<Color> color;
};

/// Characters, each with its style.
struct StyledText {
  std::u32string characters;
  std::vector<CharacterStyle> styles;

  static StyledText Plain(std::string_view text, FontStyle style);
  /// Follows `<b>` and `<color=#f80>` up to their closing tags. Anything else in angle brackets is
  /// text, and so is a closing tag that closes nothing.
  static StyledText FromMarkup(std::string_view text, FontStyle style);
};

}  // namespace miravo
