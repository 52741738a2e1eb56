#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace miravo {

/// An `enum class`. Its members' names are known without a table, for the values 0 to 127.
template <class E>
concept NamedEnum = std::is_enum_v<E> && !std::is_convertible_v<E, int>;

enum class LetterCase { Exact, Ignored };

/// The names of an enumeration, indexed by value; empty where no member has the value.
using EnumNames = std::span<const std::string_view>;

namespace detail {

/// The compiler prints a member as "Type::Name" and any other value as "(Type)7".
template <auto Value>
consteval std::string_view MemberName() {
  std::string_view text = __PRETTY_FUNCTION__;
  text.remove_suffix(1);
  text.remove_prefix(text.find_last_of(":) ") + 1);
  return text.front() >= '0' && text.front() <= '9' ? std::string_view() : text;
}

template <class E>
inline constexpr auto kEnumNames = []<int... Values>(std::integer_sequence<int, Values...>) {
  return std::array{MemberName<static_cast<E>(Values)>()...};
}(std::make_integer_sequence<int, 128>());

std::string EnumToText(EnumNames names, int value);
std::optional<int> TextToEnum(EnumNames names, std::string_view text, LetterCase letterCase);

}  // namespace detail

template <NamedEnum E>
constexpr EnumNames NamesOf() {
  return detail::kEnumNames<E>;
}

/// The member's name, or the number of a value that has none.
template <NamedEnum E>
std::string EnumName(E value) {
  return detail::EnumToText(NamesOf<E>(), static_cast<int>(value));
}

/// Whether a member has the value, which a number read from outside need not.
template <NamedEnum E>
bool IsMember(E value) {
  const auto number = static_cast<int>(value);
  const EnumNames names = NamesOf<E>();
  return number >= 0 && std::cmp_less(number, names.size()) && !names[number].empty();
}

/// Reads a member's name or any decimal number.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text, LetterCase letterCase = LetterCase::Exact) {
  const auto value = detail::TextToEnum(NamesOf<E>(), text, letterCase);
  return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

}  // namespace miravo
