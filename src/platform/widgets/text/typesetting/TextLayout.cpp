/*
 * Breaks an already shaped text into lines at one font size, then places those lines in a
 * rectangle from the top down. The constructor runs BreakLines first, since truncation, total
 * height and alignment all depend on the number of lines. BestFit builds whole trial layouts over
 * the same shaped text and judges them by their size and by whether BreakLines had to cut a word.
 */
#include "platform/widgets/text/typesetting/TextLayout.h"

#include <limits>

#include "platform/widgets/text/Characters.h"

namespace miravo {
namespace {

/// A rectangle that was sized to a text holds it, whatever its size was rounded to on the way.
constexpr float kSlack = 0.01f;

}  // namespace

TextLayout::TextLayout(const ShapedText& text, const TextSettings& settings, const Rect& rect)
    : _fontSize(settings.fontSize) {
  BreakLines(text, settings.wrap ? rect.width + kSlack : std::numeric_limits<float>::infinity());

  const float height = (text.ascent + text.descent) * _fontSize;
  const float pitch = height * settings.lineSpacing;
  // BreakLines leaves at least one line even for an empty text, so the unsigned size() - 1 cannot
  // wrap around.
  const auto totalHeight = [&] { return height + pitch * static_cast<float>(_lines.size() - 1); };
  while (settings.truncate && _lines.size() > 1 && totalHeight() > rect.height + kSlack) {
    _lines.pop_back();
  }
  _size.y = totalHeight();

  // Y grows upwards. An alignment.y of 1 puts the first top at rect.y + rect.height, and 0 puts
  // the bottom of the last line at rect.y.
  float top = rect.y + _size.y + (rect.height - _size.y) * settings.alignment.y;
  for (TextLine& line : _lines) {
    line.left = rect.x + (rect.width - line.width) * settings.alignment.x;
    line.top = top;
    line.baseline = top - text.ascent * _fontSize;
    line.height = height;
    _size.x = std::max(_size.x, line.width);
    top -= pitch;
  }
}

float TextLayout::BestFit(const ShapedText& text, TextSettings settings, Vec2 room, float least,
                          float most) {
  // With truncation on, dropped lines would make a text that is too tall seem to fit.
  settings.truncate = false;
  while (most - least >= 1) {
    // Rounding the half up keeps the step at 1 or more, so the search ends. From 10 to 20, with 16
    // the largest that fits, it tries 15, 18, 16 and 17.
    settings.fontSize = least + std::ceil(std::floor(most - least) / 2);
    const TextLayout trial(text, settings, Rect::Between({}, room));
    if (!trial._cutsAWord && glm::all(glm::lessThanEqual(trial._size, room + kSlack))) {
      least = settings.fontSize;
    } else {
      most = settings.fontSize - 1;
    }
  }
  return least;
}

void TextLayout::BreakLines(const ShapedText& text, float width) {
  const auto& characters = text.characters;
  // The line so far, and as it was at the last place where it could have ended.
  TextLine line;
  TextLine atBreak;
  float pen = 0;
  const auto finish = [&](TextLine whole) {
    _lines.push_back(whole);
    line = atBreak = {.start = whole.end, .end = whole.end};
    pen = 0;
  };

  while (line.end < characters.size()) {
    const ShapedCharacter& next = characters[line.end];
    pen += next.advance * _fontSize;
    // Whitespace hangs over the edge, and a mark stays with its letter.
    const bool takesRoom = next.advance > 0 && !IsWhitespace(next.code);
    // A line takes its first character however narrow the width is; without that condition the
    // loop would add empty lines forever.
    if (takesRoom && pen > width && line.end > line.start) {
      const bool hasBreak = atBreak.end > line.start;
      _cutsAWord |= !hasBreak;
      finish(hasBreak ? atBreak : line);
      // The character is not consumed. Everything after the chosen break, this character included,
      // is measured again on the new line with the pen back at 0.
      continue;
    }
    ++line.end;
    // Spaces advance the pen but not the width, so they count once a visible character follows
    // them and not at the end of a line.
    if (takesRoom) line.width = pen;
    if (next.breakAfter == LineBreak::Allowed) atBreak = line;
    if (next.breakAfter == LineBreak::Required) finish(line);
  }
  // Also adds the empty last line of a text that is empty or ends in a required break.
  _lines.push_back(line);
}

}  // namespace miravo
