/*
 * Converts between enum values and text through a name table whose index is the value, falling
 * back to plain numbers where no name fits.
 */
#include "platform/core/base/Enums.h"

#include <algorithm>

#include "platform/core/base/Strings.h"

namespace miravo::detail {

std::string EnumToText(EnumNames names, int value) {
  const bool isMember = value >= 0 && std::cmp_less(value, names.size()) && !names[value].empty();
  return isMember ? std::string(names[value]) : std::to_string(value);
}

std::optional<int> TextToEnum(EnumNames names, std::string_view text, LetterCase letterCase) {
  text = Trim(text);
  // Gaps in the table are empty names, so empty text would otherwise match the first gap.
  if (text.empty()) return std::nullopt;
  // An exact match wins over one that differs in case.
  auto member = std::ranges::find(names, text);
  if (member == names.end() && letterCase == LetterCase::Ignored) {
    member = std::ranges::find_if(names, [&](auto name) { return EqualsIgnoreCase(name, text); });
  }
  if (member == names.end()) return ParseNumber<int>(text);
  return static_cast<int>(member - names.begin());
}

}  // namespace miravo::detail
