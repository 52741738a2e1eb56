#pragma once

#include <string_view>
#include <vector>

namespace miravo {

/// Whether the bytes are well-formed UTF-8: no stray or missing continuation byte, no overlong
/// form, no surrogate and nothing beyond U+10FFFF.
bool IsValidUtf8(std::string_view text);

/// How many 16-bit units the text takes in UTF-16: two for a character beyond U+FFFF, one for any
/// other. A byte that begins no well-formed character counts as one.
size_t Utf16Length(std::string_view text);

/// Cuts the text into consecutive pieces of at most `maxUnits` UTF-16 units each, every piece as
/// long as it can be without cutting a character, so that no surrogate pair or UTF-8 sequence is
/// split. An empty text gives no piece. `maxUnits` must be at least 2.
std::vector<std::string_view> SplitByUtf16Units(std::string_view text, size_t maxUnits);

}  // namespace miravo
