#pragma once

#include "platform/scene/assets/AssetLibrary.h"
#include "platform/widgets/text/fonts/FontFace.h"

namespace miravo {

enum class FontStyle { Normal, Bold };

/// A typeface in its two weights. A file is one TrueType or OpenType font, which then serves for
/// both, or JSON: `{"regular": "A.ttf", "bold": "A-Bold.ttf"}` or `{"family": "Noto Serif"}`.
class Font : public Asset {
 public:
  static constexpr std::string_view kExtensions[] = {".font", ".ttf", ".otf"};
  static constexpr bool kIsDispensable = true;
  static Ref<Font> Load(const AssetFile& file);
  static Ref<Font> ReadInPlace(const JsonReader& json);

  /// Without a `regular` face, a text is set in the fallback fonts alone.
  Font(Ref<FontFace> regular, Ref<FontFace> bold)
      : _regular(std::move(regular)), _bold(std::move(bold)) {}

  const Ref<FontFace>& Face(FontStyle style) const {
    return style == FontStyle::Bold && _bold ? _bold : _regular;
  }

 private:
  Ref<FontFace> _regular;
  Ref<FontFace> _bold;
};

}  // namespace miravo
