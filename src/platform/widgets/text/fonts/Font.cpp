/*
 * Turns a font asset into a `Font`: raw font bytes become one `FontFace`, while JSON names a
 * system family or other font files, whose faces it borrows.
 */
#include "platform/widgets/text/fonts/Font.h"

#include "platform/scene/templates/References.h"
#include "platform/widgets/text/fonts/SystemFonts.h"

namespace miravo {

Ref<Font> Font::Load(const AssetFile& file) {
  if (!file.path.ends_with(".font")) {
    return Make<Font>(Make<FontFace>(std::span(file.bytes), file.path), nullptr);
  }
  return file.ReadAsset(ReadInPlace);
}

Ref<Font> Font::ReadInPlace(const JsonReader& json) {
  std::string family;
  Ref<Font> regular;
  Ref<Font> bold;
  FieldList fields;
  fields("family", family);
  fields("regular", regular);
  fields("bold", bold);
  fields.Read(json);
  // When a family is named, `regular` and `bold` have no effect.
  if (!family.empty()) return AppWide<SystemFonts>().Family(family);
  return Make<Font>(regular ? regular->Face(FontStyle::Normal) : nullptr,
                    bold ? bold->Face(FontStyle::Bold) : nullptr);
}

}  // namespace miravo
