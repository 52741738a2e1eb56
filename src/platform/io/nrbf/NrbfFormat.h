#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The parts of the format that its reader and writer share.

namespace miravo::nrbf {

enum class Record : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t { Boolean = 1, Int32 = 8, UInt32 = 15 };

inline constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
inline constexpr std::string_view kStringType = "System.String";
inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kItems = "_items";
inline constexpr std::string_view kSize = "_size";
inline constexpr std::string_view kVersion = "_version";

/// The runtime's name of a generic list whose elements are of `type`, from `library`.
inline std::string ListClassName(std::string_view type, std::string_view library) {
  return std::string(kListPrefix).append(type).append(", ").append(library).append("]]");
}

/// The element type of a generic list's class name; none for any other name.
inline std::optional<std::string_view> ListElementType(std::string_view className) {
  if (!className.starts_with(kListPrefix) || !className.ends_with("]]")) return std::nullopt;
  className.remove_prefix(kListPrefix.size());
  const size_t comma = className.find(',');
  if (comma == std::string_view::npos || comma == 0) return std::nullopt;
  return className.substr(0, comma);
}

}  // namespace miravo::nrbf
