/*
 * Converts bytes to Base64 text and back, in both directions through a 24-bit group that holds
 * three bytes or four six-bit digits. Encoding indexes `kAlphabet`; decoding uses `kValues`, its
 * inverse, built from it at compile time so that the two agree. Malformed text ends in a
 * `FormatError` and never in a partial result.
 */
#include "platform/core/base/Base64.h"

#include <array>
#include <cstdint>

#include "platform/core/base/Errors.h"

namespace miravo {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kNotInAlphabet = -1;

constexpr auto kValues = [] {
  std::array<int8_t, 256> values{};
  values.fill(kNotInAlphabet);
  for (size_t index = 0; index < kAlphabet.size(); ++index) {
    values[static_cast<uint8_t>(kAlphabet[index])] = static_cast<int8_t>(index);
  }
  return values;
}();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

[[noreturn]] void Fail(std::string_view problem) {
  throw FormatError("The text is not valid Base64: " + std::string(problem) + ".");
}

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t at = 0; at < bytes.size(); at += 3) {
    const size_t count = std::min<size_t>(3, bytes.size() - at);
    uint32_t group = 0;
    for (size_t i = 0; i < 3; ++i) {
      group = group << 8 | (i < count ? static_cast<uint8_t>(bytes[at + i]) : 0u);
    }
    for (size_t i = 0; i < 4; ++i) {
      // `count` bytes need `count + 1` digits and `=` fills the rest: the single byte 0x41 makes
      // the group 0x410000 and the text `QQ==`.
      text += i <= count ? kAlphabet[group >> (18 - 6 * i) & 0x3F] : '=';
    }
  }
  return text;
}

std::string DecodeBase64(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (const char c : text) {
    if (!IsSpace(c)) compact += c;
  }
  if (compact.size() % 4 != 0) Fail("its length is no multiple of four");

  size_t padding = 0;
  while (padding < 2 && padding < compact.size() && compact[compact.size() - 1 - padding] == '=') {
    ++padding;
  }
  std::string bytes;
  bytes.reserve(compact.size() / 4 * 3);
  for (size_t at = 0; at < compact.size(); at += 4) {
    const bool isLast = at + 4 == compact.size();
    // Only the last group may be short. Any `=` not counted as padding is looked up like other
    // characters and fails, as the first one in `A===` does.
    const size_t digits = isLast ? 4 - padding : 4;
    uint32_t group = 0;
    for (size_t i = 0; i < 4; ++i) {
      const int8_t value = i < digits ? kValues[static_cast<uint8_t>(compact[at + i])] : 0;
      if (value == kNotInAlphabet) Fail("it holds a character outside the alphabet");
      group = group << 6 | static_cast<uint32_t>(value);
    }
    // Two, three or four digits carry one, two or three whole bytes.
    for (size_t i = 0; i + 1 < digits; ++i) bytes += static_cast<char>(group >> (16 - 8 * i));
  }
  return bytes;
}

}  // namespace miravo
