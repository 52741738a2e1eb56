/*
 * Translates app languages to single bits and tests them against a bundle's language set, which
 * arrives as a plain integer.
 */
#include "content/update/LocalisationFlag.h"

namespace miravo {

LocalisationFlag BitwiseLocalisationHelper::LanguageToLocalisationFlag(Language language) {
  switch (language) {
    case Language::zhHK:
      return LocalisationFlag::zhHK;
    case Language::zhCN:
      return LocalisationFlag::zhCN;
    case Language::ja:
      return LocalisationFlag::ja;
    case Language::ko:
      return LocalisationFlag::ko;
    default:
      return LocalisationFlag::enUS;
  }
}

LocalisationFlag BitwiseLocalisationHelper::CastIntToLocalisationFlag(int32_t flag) {
  return static_cast<LocalisationFlag>(flag);
}

bool BitwiseLocalisationHelper::IsLanguageInLocalisationFlag(int32_t flag, Language language) {
  const auto set = static_cast<int32_t>(CastIntToLocalisationFlag(flag));
  // A set of 20 holds `ja` (4) and `zhCN` (16): 20 & 4 is 4, so true, while `ko` gives 20 & 8, so
  // false.
  return (set & static_cast<int32_t>(LanguageToLocalisationFlag(language))) != 0;
}

}  // namespace miravo
