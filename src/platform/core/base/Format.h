#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/base/Enums.h"

namespace miravo {

using FormatValue = std::variant<std::string, int64_t, uint64_t, float, double>;

/// Numbers stay numbers; booleans read "True" and "False", enumerations by name, and anything else
/// as its `ToString()`.
template <class T>
FormatValue ToFormatValue(const T& value) {
  if constexpr (std::same_as<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::same_as<T, char>) {
    return std::string(1, value);
  } else if constexpr (std::signed_integral<T>) {
    return static_cast<int64_t>(value);
  } else if constexpr (std::unsigned_integral<T>) {
    return static_cast<uint64_t>(value);
  } else if constexpr (std::floating_point<T>) {
    return value;
  } else if constexpr (NamedEnum<T>) {
    return EnumName(value);
  } else if constexpr (requires { value.ToString(); }) {
    return value.ToString();
  } else {
    return std::string(value);
  }
}

std::string FormatValues(std::string_view format, std::span<const FormatValue> values);

/// Fills a composite format: `{index[,width][:style]}`, with `{{` and `}}` for braces.
///
/// The styles of a number are `F2` (decimals), `N2` (also thousands), `D2` (digits of an integer),
/// `X2` (hexadecimal) and pictures such as `00` or `0.0#`. The format may come from configuration:
/// one that is malformed or names a missing value throws `FormatError`.
template <class... Values>
std::string Format(std::string_view format, const Values&... values) {
  return FormatValues(format, std::array<FormatValue, sizeof...(Values)>{ToFormatValue(values)...});
}

/// The text form of any value that `Format` takes.
template <class T>
std::string ToText(const T& value) {
  return Format("{0}", value);
}

}  // namespace miravo
