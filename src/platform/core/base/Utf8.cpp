/*
 * Decodes UTF-8 one character at a time to validate it, measure it in UTF-16 units or cut it into
 * pieces. The three public functions advance by the size that one shared decoder reports. That
 * size is at least 1 even for a malformed byte, which guarantees that their loops end.
 */
#include "platform/core/base/Utf8.h"

#include <cstdint>

#include "platform/core/base/Errors.h"

namespace miravo {
namespace {

struct Character {
  /// In bytes; one for a byte that begins no well-formed character.
  size_t size = 1;
  /// In UTF-16 units.
  size_t units = 1;
  bool isValid = false;
};

bool IsContinuation(char c) { return (static_cast<uint8_t>(c) & 0xC0) == 0x80; }

// The text must not be empty. Any malformed start returns the defaults: one byte, one unit, not
// valid.
Character ReadCharacter(std::string_view text) {
  const auto lead = static_cast<uint8_t>(text[0]);
  if (lead < 0x80) return {1, 1, true};

  size_t size = 0;
  uint32_t point = 0;
  // The smallest code point that needs this many bytes. It exposes overlong forms: C0 80 decodes
  // to 0, which is below 0x80.
  uint32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    size = 2, point = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    size = 3, point = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    size = 4, point = lead & 0x07, least = 0x10000;
  } else {
    return {};
  }
  if (text.size() < size) return {};
  for (size_t i = 1; i < size; ++i) {
    if (!IsContinuation(text[i])) return {};
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    point = point << 6 | (static_cast<uint8_t>(text[i]) & 0x3F);
  }
  const bool isSurrogate = point >= 0xD800 && point <= 0xDFFF;
  if (point < least || point > 0x10FFFF || isSurrogate) return {};
  return {size, point > 0xFFFF ? 2u : 1u, true};
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  while (!text.empty()) {
    const Character character = ReadCharacter(text);
    if (!character.isValid) return false;
    text.remove_prefix(character.size);
  }
  return true;
}

size_t Utf16Length(std::string_view text) {
  size_t units = 0;
  while (!text.empty()) {
    const Character character = ReadCharacter(text);
    units += character.units;
    text.remove_prefix(character.size);
  }
  return units;
}

std::vector<std::string_view> SplitByUtf16Units(std::string_view text, size_t maxUnits) {
  // With a limit of 1, a character of two units could not fit in any piece.
  if (maxUnits < 2) throw ArgumentOutOfRangeError("A piece must hold at least two UTF-16 units.");
  std::vector<std::string_view> pieces;
  size_t begin = 0;
  size_t end = 0;
  size_t units = 0;
  while (end < text.size()) {
    const Character character = ReadCharacter(text.substr(end));
    // The cut comes before the character that would overflow. With a limit of 2, "a" followed by a
    // two-unit character would make 3, so "a" becomes a piece of its own.
    if (units + character.units > maxUnits) {
      pieces.push_back(text.substr(begin, end - begin));
      begin = end;
      units = 0;
    }
    units += character.units;
    end += character.size;
  }
  if (end > begin) pieces.push_back(text.substr(begin, end - begin));
  return pieces;
}

}  // namespace miravo
