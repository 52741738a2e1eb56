#pragma once

#include <string>
#include <string_view>

namespace miravo {

/// Base64 with the standard alphabet and padding. The bytes are those of the text, whatever they
/// encode.
std::string EncodeBase64(std::string_view bytes);

/// Skips white space between the characters. Anything else outside the alphabet, or padding that
/// does not close the text, throws `FormatError`.
std::string DecodeBase64(std::string_view text);

}  // namespace miravo
