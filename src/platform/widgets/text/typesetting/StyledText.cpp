/*
 * Turns UTF-8 text into decoded characters with one style beside each, so both arrays end up
 * equally long. Plain gives all of them the same style. FromMarkup walks the text once, lets
 * OpenTags follow the tags it meets and asks it for the style of each character it keeps. Brackets
 * whose content OpenTags rejects stay in the text.
 */
#include "platform/widgets/text/typesetting/StyledText.h"

#include "platform/widgets/text/Characters.h"

namespace miravo {
namespace {

// Counts both brackets. It bounds the search for the closing one, so a lone opening bracket does
// not scan the rest of a long text.
constexpr size_t kLongestTag = 24;

/// The tags that are open.
class OpenTags {
 public:
  CharacterStyle Over(FontStyle style) const {
    return {_boldCount > 0 ? FontStyle::Bold : style,
            _colors.empty() ? std::nullopt : std::optional(_colors.back())};
  }

  /// False when what stands between the brackets is not a tag.
  bool Follow(std::string_view tag) {
    constexpr std::string_view kColor = "color=";
    if (tag == "b") {
      // A count rather than a flag, so that inside nested bold tags the inner closing tag leaves
      // the outer one in force.
      ++_boldCount;
    } else if (tag == "/b" && _boldCount > 0) {
      --_boldCount;
    } else if (tag == "/color" && !_colors.empty()) {
      _colors.pop_back();
    } else {
      const auto color =
          tag.starts_with(kColor) ? Color::Parse(tag.substr(kColor.size())) : std::nullopt;
      if (!color) return false;
      _colors.push_back(*color);
    }
    return true;
  }

 private:
  int _boldCount = 0;
  std::vector<Color> _colors;
};

}  // namespace

StyledText StyledText::Plain(std::string_view text, FontStyle style) {
  StyledText styled{DecodeUtf8(text), {}};
  styled.styles.assign(styled.characters.size(), {.fontStyle = style});
  return styled;
}

StyledText StyledText::FromMarkup(std::string_view text, FontStyle style) {
  const std::u32string source = DecodeUtf8(text);
  StyledText styled;
  OpenTags tags;
  for (std::u32string_view rest = source; !rest.empty(); rest.remove_prefix(1)) {
    const size_t close = rest[0] == U'<' ? rest.substr(0, kLongestTag).find(U'>') : rest.npos;
    if (close != rest.npos && tags.Follow(EncodeUtf8(rest.substr(1, close - 1)))) {
      // For an opening bold tag close is 2: this drops the bracket and the letter, and the loop's
      // own step drops the closing bracket.
      rest.remove_prefix(close);
    } else {
      styled.characters.push_back(rest[0]);
      styled.styles.push_back(tags.Over(style));
    }
  }
  return styled;
}

}  // namespace miravo
