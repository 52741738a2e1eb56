/*
 * Shapes a string into characters, lays these out in lines and writes a quad for each visible one.
 * Shape and layout are cached and made on demand: Shaped compares the displayed text, GetLayout
 * also the rectangle, and PopulateMesh and PenAt go through GetLayout. A changed field reaches
 * Reshape, which drops the shape and marks mesh and layout dirty; the next Shaped call then drops
 * the old line layout too.
 */
#include "platform/widgets/text/Text.h"

#include "platform/core/base/Utf8.h"
#include "platform/scene/templates/Wiring.h"
#include "platform/widgets/text/Characters.h"
#include "platform/widgets/text/fonts/GlyphAtlas.h"
#include "platform/widgets/text/fonts/SystemFonts.h"

namespace miravo {
namespace {

constexpr float kLargestFontSize = 10'000;
/// Up to this pixel size, letters would stand unevenly if each were moved to a whole pixel.
constexpr float kLargestFinelyPlaced = 32;

/// Adds glyphs so that their pixels lie on the screen's.
class GlyphWriter {
 public:
  GlyphWriter(WidgetMesh& mesh, float fontSize, float pixelsPerUnit)
      : _mesh(mesh),
        _pixelSize(std::clamp(fontSize * pixelsPerUnit, 1.f, GlyphAtlas::kLargestPixelSize)),
        _scale(_pixelSize / fontSize) {}

  void Add(const ShapedCharacter& character, Vec2 pen, Color color) const {
    // Works in pixels until the bounds are divided by the scale again. Font size 20 at 2 pixels
    // per unit gives 40 pixels and a scale of 2.
    const Vec2 exact = pen * _scale + character.offset * _pixelSize;
    const bool isFine = _pixelSize <= kLargestFinelyPlaced && character.advance < 0.9f;
    // Small, narrow letters snap to quarter pixels: 10.3 becomes 10.25, which is whole pixel 10
    // and step 1 for the atlas. Others snap to whole pixels and use step 0.
    const float x = isFine ? std::round(exact.x * 4) / 4 : std::round(exact.x);
    const Vec2 whole(std::floor(x), std::round(exact.y));

    AtlasGlyph glyph;
    if (character.face) {
      glyph = _atlas.Find(character.face, character.glyph, _pixelSize, (x - whole.x) * 4);
    }
    if (glyph.page) _mesh.UseTexture(glyph.page);
    // A visible character without a face or page still adds its rectangle, which keeps one quad
    // per visible character.
    _mesh.AddRect(
        Rect::Between((whole + glyph.bounds.Min()) / _scale, (whole + glyph.bounds.Max()) / _scale),
        glyph.uv, color);
  }

 private:
  GlyphAtlas& _atlas = AppWide<GlyphAtlas>();
  WidgetMesh& _mesh;
  // Must stay declared before _scale, whose initializer reads it.
  float _pixelSize;
  /// Pixels of a glyph in one unit.
  float _scale;
};

// NaN fails the comparison and becomes 1, as do zero and negative sizes.
float SaneSize(float size) { return size >= 1 ? std::min(size, kLargestFontSize) : 1; }

}  // namespace

template <class T>
void Text::Change(T& field, std::type_identity_t<T> value) {
  field = std::move(value);
  // Setting an equal value is cheap, since the comparison with _seenLook finds no change and
  // nothing is reshaped.
  Text::OnFieldsChanged();
}

void Text::SetText(std::string text) { Change(_look.text, std::move(text)); }
void Text::SetFont(Ref<Font> font) { Change(_look.font, std::move(font)); }
void Text::SetFontStyle(FontStyle style) { Change(_look.fontStyle, style); }
void Text::SetFontSize(float size) { Change(_look.fontSize, size); }
void Text::SetWrap(bool wraps) { Change(_look.wrap, wraps); }
void Text::SetRichText(bool isRichText) { Change(_look.richText, isRichText); }

void Text::SetBestFit(float minSize, float maxSize) {
  // Both limits are stored first, so the one Change call below covers all three fields.
  _look.minSize = minSize;
  _look.maxSize = maxSize;
  Change(_look.bestFit, true);
}

const TextLayout& Text::GetLayout() {
  const ShapedText& shaped = Shaped();
  // Shaped has run by now and has dropped the layout if the text changed. Assign stands first so
  // that _layoutRect is current even when there is no layout.
  if (Assign(_layoutRect, GetRect()) || !_layout) {
    TextSettings settings = Settings();
    if (_look.bestFit) {
      // Keeps the range in order: a least size of 30 with a largest of 20 becomes 20.
      const float least = std::min(SaneSize(_look.minSize), settings.fontSize);
      settings.fontSize =
          TextLayout::BestFit(shaped, settings, _layoutRect.Size(), least, settings.fontSize);
    }
    _layout.emplace(shaped, settings, _layoutRect);
  }
  return *_layout;
}

float Text::PenAt(size_t position) {
  const TextLayout& layout = GetLayout();
  // Takes the last line that starts at or before the position: with starts 0, 5 and 9, position 7
  // falls in the line from 5. A position past the line's end yields the pen at its end.
  const TextLine& line =
      *std::prev(std::ranges::upper_bound(layout.Lines(), position, {}, &TextLine::start));
  float pen = line.left;
  for (size_t index = line.start; index < std::min(position, line.end); ++index) {
    pen += _shaped->characters[index].advance * layout.FontSize();
  }
  return pen;
}

LayoutSize Text::Measure(Axis axis) {
  TextSettings settings = Settings();
  // The width is asked for without wrapping, so it is that of the unbroken lines. The height wraps
  // at the rectangle's present width, which is why widths have to be settled first.
  settings.wrap = settings.wrap && axis == kVertical;
  settings.truncate = false;
  return {.min = 0, .preferred = TextLayout(Shaped(), settings, GetRect()).Size()[axis]};
}

void Text::Fields(FieldList& fields) {
  Graphic::Fields(fields);
  fields("text", _look.text);
  fields("font", _look.font);
  fields("fontStyle", _look.fontStyle);
  fields("fontSize", _look.fontSize);
  fields("lineSpacing", _look.lineSpacing);
  fields("alignment", _look.alignment);
  fields("wrap", _look.wrap);
  fields("truncate", _look.truncate);
  fields("richText", _look.richText);
  fields("bestFit", _look.bestFit);
  fields("minSize", _look.minSize);
  fields("maxSize", _look.maxSize);
}

void Text::OnFieldsChanged() {
  Graphic::OnFieldsChanged();
  if (Assign(_seenLook, _look)) Reshape();
}

void Text::Methods(MethodList& methods) {
  Graphic::Methods(methods);
  methods("SetText", this, &Text::SetText);
}

void Text::PopulateMesh(WidgetMesh& mesh) {
  // This call also fills _shaped, which the loop below reads by the indices of the lines.
  const TextLayout& layout = GetLayout();
  const GlyphWriter writer(mesh, layout.FontSize(), PixelsPerUnit());
  const Color own = GetColor();
  mesh.UseTexture(AppWide<GlyphAtlas>().FirstPage());
  for (const TextLine& line : layout.Lines()) {
    Vec2 pen(line.left, line.baseline);
    for (size_t index = line.start; index < line.end; ++index) {
      const ShapedCharacter& character = _shaped->characters[index];
      if (IsVisible(character.code)) {
        // A character with a color of its own takes only the alpha from the text's color.
        writer.Add(character, pen,
                   character.color ? *character.color * Color().WithAlpha(own.a) : own);
      }
      pen.x += character.advance * layout.FontSize();
    }
  }
}

void Text::AddBar(WidgetMesh& mesh, const Rect& bar, Color color) {
  // Both texture corners are the same point, so the whole bar samples one spot of the atlas.
  mesh.AddRect(bar, Rect::Between(GlyphAtlas::kSolidUv, GlyphAtlas::kSolidUv), color);
}

void Text::OnWake() {
  Graphic::OnWake();
  // An emptied atlas makes the written texture coordinates stale, but shape and layout still hold,
  // so only the vertices are redone.
  AppWide<GlyphAtlas>().OnEmptied.Add(this, &Text::SetVerticesDirty);
  AppWide<SystemFonts>().OnLanguageChanged.Add(this, &Text::Reshape);
}

const ShapedText& Text::Shaped() {
  // Assign comes first so that _shapedText is up to date even when no shape is cached. The
  // comparison also catches a displayed text that changed without a field change.
  if (!Assign(_shapedText, DisplayedText()) && _shaped) return *_shaped;
  if (!IsValidUtf8(_shapedText)) {
    Log::Warning(Format("The text of '{0}' is not UTF-8.", Owner().Path()));
  }
  _layout.reset();
  const auto read = _look.richText ? &StyledText::FromMarkup : &StyledText::Plain;
  return _shaped.emplace(read(_shapedText, _look.fontStyle), _look.font);
}

TextSettings Text::Settings() const {
  // Best fit starts from the largest size, which is the font size if no maximum is set. Measure
  // uses it too, so the preferred size is that of the largest text.
  const float size = _look.bestFit ? _look.maxSize.value_or(_look.fontSize) : _look.fontSize;
  return {SaneSize(size), _look.lineSpacing, ToFraction(_look.alignment), _look.wrap,
          _look.truncate};
}

void Text::Reshape() {
  _shaped.reset();
  SetVerticesDirty();
  SetLayoutDirty();
}

}  // namespace miravo
