#pragma once

#include <string>
#include <string_view>

#include "platform/core/base/Utf8.h"

namespace miravo {

// A position in a shown text counts characters, which are Unicode code points, and never bytes.

/// Each sequence that is not UTF-8 becomes one U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);

bool IsWhitespace(char32_t character);
/// Neither whitespace nor a control character. Each such character of a text is one quad.
bool IsVisible(char32_t character);

}  // namespace miravo
