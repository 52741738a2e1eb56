#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace miravo {

enum class LineBreak : uint8_t { Forbidden, Allowed, Required };

/// Whether a line can end after each character, by Unicode's rules in their strict form: no line
/// begins with closing punctuation or a small kana. Korean words stay whole, and so do Japanese
/// phrases in a text with kana; the Latin words among them break only at their spaces.
std::vector<LineBreak> FindLineBreaks(std::u32string_view text);

}  // namespace miravo
