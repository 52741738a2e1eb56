#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/loop/AppWide.h"
#include "platform/core/tasks/Event.h"
#include "platform/widgets/text/fonts/Font.h"

namespace miravo {

/// The device's Noto fonts, which draw whatever a text's own font cannot: `AppWide<SystemFonts>()`.
/// Each is opened when it is first needed.
class SystemFonts {
 public:
  Event<> OnLanguageChanged;

  /// A tag such as "zh-HK", or "zhHK". It chooses among the regional forms of the Han characters.
  void SetLanguage(std::string_view language);
  /// "en", "zh-HK", "zh-CN", "ja" or "ko".
  const std::string& Language() const { return _language; }

  /// By a name such as "Noto Serif" or "Noto Sans CJK JP". One that is not installed, or is broken,
  /// is logged once and has no faces.
  const Ref<Font>& Family(std::string_view name);

  /// The font of a text that names none.
  const Ref<Font>& Default() { return Family("Noto Sans"); }
  /// For Chinese, Japanese and Korean, in the forms of the language's region.
  const Ref<Font>& EastAsian() { return Family(_eastAsianFamily); }

  /// The first fallback that has the character; null if none has.
  FontFace* FindFace(char32_t character, FontStyle style);

 private:
  std::string _language = "en";
  std::string_view _eastAsianFamily = "Noto Sans CJK SC";
  std::map<std::string, Ref<Font>, std::less<>> _families;
};

}  // namespace miravo
