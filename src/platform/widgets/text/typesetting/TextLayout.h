#pragma once

#include <vector>

#include "platform/widgets/text/typesetting/ShapedText.h"

namespace miravo {

struct TextSettings {
  float fontSize = 14;
  /// A multiple of the font's own distance between lines.
  float lineSpacing = 1;
  /// From (0, 0) for the bottom left to (1, 1) for the top right.
  Vec2 alignment{0, 1};
  bool wrap = true;
  /// Leaves out the lines that do not fit the height, but never the first.
  bool truncate = false;
};

struct TextLine {
  /// The positions of its first character, and just past its last.
  size_t start = 0;
  size_t end = 0;
  float left = 0;
  float top = 0;
  float baseline = 0;
  /// Without the whitespace at its end.
  float width = 0;
  /// From its ascent to its descent, whatever the line spacing.
  float height = 0;
};

/// A shaped text broken into lines and placed in a rectangle. An empty one has one empty line.
class TextLayout {
 public:
  TextLayout() = default;
  TextLayout(const ShapedText& text, const TextSettings& settings, const Rect& rect);

  /// The largest whole size from `least` to `most` at which the text fits with no word cut in two;
  /// `least` if there is none.
  static float BestFit(const ShapedText& text, TextSettings settings, Vec2 room, float least,
                       float most);

  float FontSize() const { return _fontSize; }
  const std::vector<TextLine>& Lines() const { return _lines; }
  /// Of all lines together.
  Vec2 Size() const { return _size; }

 private:
  void BreakLines(const ShapedText& text, float width);

  float _fontSize = 0;
  std::vector<TextLine> _lines;
  Vec2 _size;
  bool _cutsAWord = false;
};

}  // namespace miravo
