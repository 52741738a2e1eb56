/*
 * Compares, trims, replaces and splits text byte by byte. Trim and Split return views into the
 * caller's text, which must outlive them, while ReplaceAll builds a new string.
 */
#include "platform/core/base/Strings.h"

#include <algorithm>

namespace miravo {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  return std::ranges::equal(a, b, {}, lower, lower);
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty `from` would be found at 0 forever without shortening the text.
  if (from.empty()) return std::string(text);
  std::string result;
  // Inserted text is not searched again: replacing "aa" by "b" in "aaa" gives "ba".
  for (size_t at = text.find(from); at != std::string_view::npos; at = text.find(from)) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
    pieces.push_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
  // The rest is a piece even when empty, so "a," gives "a" and "", and an empty text gives one
  // empty piece.
  pieces.push_back(text);
  return pieces;
}

}  // namespace miravo
