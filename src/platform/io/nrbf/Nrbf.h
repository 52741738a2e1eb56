#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/base/Errors.h"

namespace miravo {

// The binary object format of the .NET runtime's standard serialiser (its published name is
// MS-NRBF), for records of data only: classes whose members are strings, 32-bit integers,
// booleans, other such classes, and generic lists of them or of strings. Methods, delegates,
// surrogates and every other record kind are refused.

/// Input that is no such graph, or one with a class that the reader was not told to accept. The
/// message names the input and what is wrong at which offset.
MIRAVO_ERROR(NrbfError, InvalidDataError);

struct NrbfObject;
struct NrbfList;

enum class NrbfKind { Boolean, Int32, UInt32, String, Object, List };

/// A member's declared type. For an object it names the class; for a list, its elements' type.
struct NrbfType {
  NrbfKind kind = NrbfKind::String;
  /// The class of an object; empty otherwise.
  std::string className;
  /// The elements of a list.
  std::shared_ptr<const NrbfType> element;

  static NrbfType Of(NrbfKind kind) { return {kind, {}, nullptr}; }
  static NrbfType ObjectOf(std::string className) {
    return {NrbfKind::Object, std::move(className), nullptr};
  }
  static NrbfType ListOf(NrbfType element) {
    return {NrbfKind::List, {}, std::make_shared<const NrbfType>(std::move(element))};
  }
};

/// Null is the empty state; strings, objects and lists may be null.
using NrbfValue = std::variant<std::monostate, bool, int32_t, uint32_t, std::string,
                               std::shared_ptr<const NrbfObject>, std::shared_ptr<const NrbfList>>;

struct NrbfMember {
  std::string name;
  NrbfType type;
  NrbfValue value;
};

/// An instance of a class: its name without namespace or library, and its members in order.
struct NrbfObject {
  std::string className;
  std::vector<NrbfMember> members;

  /// Throws `NrbfError` when there is no such member, or it is not of that kind.
  const NrbfMember& Member(std::string_view name, NrbfKind kind) const;
};

/// A generic list: its items as far as its count goes.
struct NrbfList {
  NrbfType element;
  std::vector<NrbfValue> items;
};

/// Reads one graph whose root is an object. Only the classes named in `classes` are accepted,
/// and lists of them or of strings. Every length, count and reference is checked against the
/// input, so a hostile file costs no more memory than its own size allows. `source` names the
/// input in errors.
NrbfObject ReadNrbf(std::string_view bytes, const std::set<std::string, std::less<>>& classes,
                    std::string_view source);

/// Writes the graph as the runtime's serialiser writes it, with every class in `library` (a full
/// assembly name, such as "Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"). Lists
/// are laid out as the runtime's own grow them by adding one item at a time. Objects of one class
/// must have the same members. Throws `ArgumentError` when they do not, or a value does not fit
/// its member's type.
std::string WriteNrbf(const NrbfObject& root, std::string_view library);

}  // namespace miravo
