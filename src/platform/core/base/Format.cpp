/*
 * Fills composite format strings. `FormatValues` copies literal text and hands what stands between
 * two braces to `Fill`, which picks the value, has `Styled` turn it into text and pads it. An
 * empty optional means a malformed item at every level below, and `FormatValues` alone turns it
 * into a `FormatError` with the position.
 */
#include "platform/core/base/Format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/base/Errors.h"
#include "platform/core/base/Strings.h"

namespace miravo {
namespace {

/// Bounds what a format from outside can make us allocate.
constexpr int kMaxWidth = 999;
constexpr size_t kNone = std::string_view::npos;

std::optional<int> ParseWidth(std::string_view text, int least) {
  const auto width = ParseNumber<int>(text);
  return width && *width >= least && *width <= kMaxWidth ? width : std::nullopt;
}

template <class Number>
std::string Fixed(Number number, int decimals) {
  if constexpr (std::integral<Number>) {
    // Pads an empty string with zeros to get the decimals: 5 with two decimals gives `5.00`.
    return fmt::format("{}{}{:0<{}}", number, decimals ? "." : "", "", decimals);
  } else {
    // People round halves away from zero, where the formatter would round them to even.
    const double away = std::nextafter(static_cast<double>(number), number * HUGE_VAL);
    // A value exactly halfway at d decimals is an odd multiple of 1/2^(d+1), so scaling by 2^d,
    // which adds no rounding error, leaves a fraction of 0.5. For 0.125 and two decimals, 0.125 *
    // 4 = 0.5, and the nudged value prints as `0.13`.
    const bool isHalf = std::abs(std::fmod(std::ldexp(number, decimals), 1.0)) == 0.5;
    std::string text = fmt::format("{:.{}f}", isHalf ? away : number, decimals);
    // Drops the sign of a value that rounded to zero: -0.001 with two decimals reads `0.00`.
    if (text.starts_with('-') && text.find_first_not_of("-0.") == kNone) text.erase(0, 1);
    return text;
  }
}

/// Where the digits before the decimal point begin and end.
std::pair<size_t, size_t> WholeDigits(std::string_view number) {
  return {number.starts_with('-') ? 1 : 0, std::min(number.find('.'), number.size())};
}

std::string WithThousands(std::string number) {
  // Works from right to left, so an insertion never shifts a position still to come: `1234567`
  // becomes `1234,567`, then `1,234,567`. `first` keeps a comma from following the minus sign.
  for (auto [first, at] = WholeDigits(number); at > first + 3;) number.insert(at -= 3, ",");
  return number;
}

std::string WithLeadingZeros(std::string number, size_t digits) {
  const auto [first, last] = WholeDigits(number);
  // The zeros go after the sign, and decimals do not count: -5.2 with two digits gives `-05.2`.
  // The `min` keeps the unsigned difference from wrapping when the number is already longer.
  return number.insert(first, digits - std::min(digits, last - first), '0');
}

template <class Number>
std::optional<std::string> ByPicture(Number number, std::string_view picture) {
  const auto sides = Split(picture, '.');
  if (sides.size() > 2 || picture.size() > kMaxWidth) return std::nullopt;
  const std::string_view decimals = sides.size() == 2 ? sides[1] : "";
  std::string text = Fixed(number, static_cast<int>(decimals.size()));
  // Each `#` among the decimals allows one trailing zero to go. With `0.0#`, 1.5 becomes `1.50`,
  // then `1.5`, while 2 stops at `2.0`.
  for (auto spare = std::ranges::count(decimals, '#'); spare > 0 && text.ends_with('0'); --spare) {
    text.pop_back();
  }
  if (text.ends_with('.')) text.pop_back();
  return WithLeadingZeros(text, std::ranges::count(sides[0], '0'));
}

template <class Number>
std::optional<std::string> Styled(Number number, std::string_view style) {
  if constexpr (std::floating_point<Number>) {
    // Comes before any look at the style, so these values read the same under every style.
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
  }
  if (style.empty()) return fmt::format("{}", number);
  if (style.find_first_not_of("0#.") == kNone) return ByPicture(number, style);

  const auto digits = ParseWidth(style.substr(1), 0);
  // A letter alone takes its default, but anything after it must be a valid count.
  if (!digits && style.size() > 1) return std::nullopt;
  const char kind = style.front();
  if (kind == 'F' || kind == 'f') return Fixed(number, digits.value_or(2));
  if (kind == 'N' || kind == 'n') return WithThousands(Fixed(number, digits.value_or(2)));
  if constexpr (std::integral<Number>) {
    const int width = digits.value_or(0);
    if (kind == 'D' || kind == 'd') return WithLeadingZeros(Fixed(number, 0), width);
    if (kind == 'X') return WithLeadingZeros(fmt::format("{:X}", number), width);
    if (kind == 'x') return WithLeadingZeros(fmt::format("{:x}", number), width);
  }
  return std::nullopt;
}

// Text ignores its style.
std::optional<std::string> Styled(const std::string& text, std::string_view) { return text; }

/// `item` is what stands between the braces.
std::optional<std::string> Fill(std::string_view item, std::span<const FormatValue> values) {
  const size_t colon = item.find(':');
  const std::string_view style = colon == kNone ? "" : item.substr(colon + 1);
  const auto head = Split(item.substr(0, colon), ',');
  const auto index = ParseNumber<size_t>(Trim(head[0]));
  // A negative width aligns left and a positive one right; 0 means no padding. `0,-6:F1` with 2.25
  // gives `2.3` followed by three spaces.
  const auto width = head.size() == 2 ? ParseWidth(Trim(head[1]), -kMaxWidth) : 0;
  if (head.size() > 2 || !index || *index >= values.size() || !width) return std::nullopt;

  auto text = std::visit([&](const auto& value) { return Styled(value, style); }, values[*index]);
  if (!text || *width == 0) return text;
  return *width < 0 ? fmt::format("{:<{}}", *text, -*width) : fmt::format("{:>{}}", *text, *width);
}

}  // namespace

std::string FormatValues(std::string_view format, std::span<const FormatValue> values) {
  std::string result;
  for (size_t at = 0; at < format.size(); ++at) {
    const char c = format[at];
    const bool isBrace = c == '{' || c == '}';
    // A doubled brace yields one, and the extra step skips its twin.
    if (!isBrace || (at + 1 < format.size() && format[at + 1] == c)) {
      result += c;
      at += isBrace;
      continue;
    }
    // A lone `}` is treated like a `{` that is never closed: both are errors.
    const size_t end = c == '{' ? format.find('}', at) : kNone;
    const auto text =
        end == kNone ? std::nullopt : Fill(format.substr(at + 1, end - at - 1), values);
    if (!text) {
      throw FormatError(
          fmt::format("The format \"{}\" is not valid for {} value(s), at position {}.", format,
                      values.size(), at));
    }
    // Inserted text is not scanned again, so braces within a value stay as they are.
    result += *text;
    at = end;
  }
  return result;
}

}  // namespace miravo
