/*
 * Fills the "<name>" placeholders of one text, going over the whole text once for each table
 * entry.
 */
#include "content/wildcards/Wildcards.h"

#include "platform/core/base/Strings.h"

namespace miravo {

std::optional<std::string> WildcardHelper::ReplaceWildcards(
    const std::optional<WildcardTable>& wildcards, std::optional<std::string> text) {
  if (!wildcards || !text) return text;
  // With hero = "<pet>" listed before pet = "Rex", the text "<hero>" ends as "Rex"; in the
  // opposite order it ends as "<pet>".
  for (const auto& [name, value] : *wildcards) {
    *text = ReplaceAll(*text, Format(Pattern, name), value);
  }
  return text;
}

}  // namespace miravo
