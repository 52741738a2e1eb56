/*
 * Turns styled text into one `ShapedCharacter` for each character, with its glyph, advance and
 * possible line break. `SplitIntoRuns` asks `FaceChooser` for a face at each character and groups
 * neighbours that can be shaped together, `FontFace::Shape` shapes each run, and `Distribute` puts
 * the glyphs back on the characters. Advances and offsets stay in ems, so the result does not
 * depend on a font size.
 */
#include "platform/widgets/text/typesetting/ShapedText.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include "platform/core/loop/AppWide.h"
#include "platform/widgets/text/Characters.h"
#include "platform/widgets/text/fonts/SystemFonts.h"

namespace miravo {
namespace {

constexpr float kTabWidth = 1;
/// Latin and Chinese fonts both have these, but only the latter at the width of a Han character.
constexpr std::u32string_view kSharedPunctuation = U"—‘’“”…";

/// Characters that are shaped together.
struct Run {
  FontFace* face;
  UScriptCode script;
  size_t start;
  size_t count = 0;
};

UScriptCode ScriptOf(char32_t character) {
  return static_cast<UScriptCode>(u_getIntPropertyValue(character, UCHAR_SCRIPT));
}

// ICU's codes up to this one are Common and Inherited, for characters such as spaces, digits and
// combining marks, which go along with their neighbours' script.
bool IsOwnScript(UScriptCode script) { return script > USCRIPT_INHERITED; }

bool IsChineseOrJapanese(char32_t character) {
  return uscript_hasScript(character, USCRIPT_HAN) ||
         uscript_hasScript(character, USCRIPT_HIRAGANA) ||
         uscript_hasScript(character, USCRIPT_KATAKANA);
}

class FaceChooser {
 public:
  FaceChooser(const StyledText& text, const Font& font)
      : _text(text),
        _font(font),
        _hasWidePunctuation(std::ranges::any_of(text.characters, IsChineseOrJapanese)) {}

  /// Null only on a device without fonts.
  FontFace* FaceAt(size_t index, FontFace* previous) const {
    const char32_t character = _text.characters[index];
    const FontStyle style = _text.styles[index].fontStyle;
    FontFace* const own = _font.Face(style).Get();
    if (u_charType(character) == U_CONTROL_CHAR) return own;
    // A combining mark stays in the face of the character before it if that face has it, since a
    // mark shaped in another run could not be placed on its base.
    if (previous && ScriptOf(character) == USCRIPT_INHERITED && previous->Has(character)) {
      return previous;
    }
    if (IsWidePunctuation(index)) {
      if (const auto& wide = _system.EastAsian()->Face(style)) return wide.Get();
    }
    if (own && own->Has(character)) return own;
    FontFace* const fallback = _system.FindFace(character, style);
    return fallback ? fallback : own;
  }

 private:
  /// Not the apostrophe inside a Latin word.
  bool IsWidePunctuation(size_t index) const {
    const std::u32string& text = _text.characters;
    if (!_hasWidePunctuation || kSharedPunctuation.find(text[index]) == text.npos) return false;
    // In a text with Han characters the ’ of "it’s" stays narrow, but one after the last letter of
    // the text is wide: there `index + 1` reads the string's terminating null, which is not Latin.
    return index == 0 || ScriptOf(text[index - 1]) != USCRIPT_LATIN ||
           ScriptOf(text[index + 1]) != USCRIPT_LATIN;
  }

  SystemFonts& _system = AppWide<SystemFonts>();
  const StyledText& _text;
  const Font& _font;
  bool _hasWidePunctuation;
};

std::vector<Run> SplitIntoRuns(const StyledText& text, const Font& font) {
  const FaceChooser chooser(text, font);
  std::vector<Run> runs;
  for (size_t index = 0; index < text.characters.size(); ++index) {
    FontFace* const face = chooser.FaceAt(index, runs.empty() ? nullptr : runs.back().face);
    const UScriptCode script = ScriptOf(text.characters[index]);
    // Within one face, only a change between two real scripts splits a run. "A1б" gives "A1" and
    // "б": the digit joins the Latin run, and the Cyrillic letter starts a new one.
    if (runs.empty() || runs.back().face != face ||
        (IsOwnScript(script) && IsOwnScript(runs.back().script) && script != runs.back().script)) {
      runs.push_back({face, script, index});
    }
    // A run that began with a space or a digit takes the first real script that it meets.
    if (IsOwnScript(script)) runs.back().script = script;
    ++runs.back().count;
  }
  return runs;
}

/// Hands the glyphs of each cluster to its characters in order. One that is left over, which no
/// script of ours has, gives only its width.
void Distribute(const std::vector<ShapedGlyph>& glyphs, const Run& run,
                std::vector<ShapedCharacter>& characters) {
  size_t next = run.start;
  for (auto glyph = glyphs.begin(); glyph != glyphs.end(); ++glyph) {
    const auto nextCluster = std::find_if(glyph, glyphs.end(), [&](const ShapedGlyph& other) {
      return other.character > glyph->character;
    });
    const size_t end = nextCluster == glyphs.end() ? run.start + run.count : nextCluster->character;
    // Skips characters that got no glyph of their own; they keep their initial advance.
    next = std::max(next, glyph->character);
    if (next == end) {
      // With three glyphs for a cluster of two characters, the third finds no character left and
      // widens the second.
      characters[end - 1].advance += glyph->advance;
      continue;
    }
    ShapedCharacter& character = characters[next++];
    character.advance = glyph->advance;
    if (!IsVisible(character.code)) continue;
    character.face = run.face;
    character.glyph = glyph->id;
    character.offset = glyph->offset;
  }
}

}  // namespace

ShapedText::ShapedText(const StyledText& text, const Ref<Font>& font) {
  auto& system = AppWide<SystemFonts>();
  // A font without a regular face gives way to the default one, which then sets the ascent and
  // descent too.
  const Font& own = font && font->Face(FontStyle::Normal) ? *font : *system.Default();
  if (const auto& face = own.Face(FontStyle::Normal)) {
    ascent = face->Ascent();
    descent = face->Descent();
  }

  const std::vector<LineBreak> breaks = FindLineBreaks(text.characters);
  characters.reserve(breaks.size());
  for (size_t index = 0; index < breaks.size(); ++index) {
    characters.push_back({.code = text.characters[index],
                          .breakAfter = breaks[index],
                          .color = text.styles[index].color});
  }
  for (const Run& run : SplitIntoRuns(text, own)) {
    if (!run.face) continue;
    Distribute(run.face->Shape(text.characters, run.start, run.count, system.Language()), run,
               characters);
  }
  for (ShapedCharacter& character : characters) {
    // Done last, to replace whatever width the font gave a control character.
    if (u_charType(character.code) == U_CONTROL_CHAR) {
      character.advance = character.code == U'\t' ? kTabWidth : 0;
    }
  }
}

}  // namespace miravo
