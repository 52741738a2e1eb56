/*
 * Converts between UTF-8 and code points with ICU's macros, and sorts characters by ICU's
 * properties.
 */
#include "platform/widgets/text/Characters.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace miravo {

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string characters;
  // Each character takes at least one byte, so the byte count is enough.
  characters.reserve(text.size());
  for (size_t offset = 0; offset < text.size();) {
    UChar32 character = 0;
    U8_NEXT_OR_FFFD(text, offset, text.size(), character);  // NOLINT(bugprone-*): ICU's macro
    characters.push_back(character);
  }
  return characters;
}

std::string EncodeUtf8(std::u32string_view characters) {
  // The append macro doesn't check the room, so the string starts at the longest possible length
  // and is cut afterwards.
  std::string text(characters.size() * U8_MAX_LENGTH, '\0');
  size_t length = 0;
  for (const char32_t character : characters) U8_APPEND_UNSAFE(text, length, character);
  text.resize(length);
  return text;
}

bool IsWhitespace(char32_t character) { return u_isUWhiteSpace(character); }

bool IsVisible(char32_t character) {
  return !IsWhitespace(character) && u_charType(character) != U_CONTROL_CHAR;
}

}  // namespace miravo
