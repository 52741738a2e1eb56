#pragma once

#include <optional>
#include <string>

#include "platform/core/base/TypeName.h"
#include "platform/core/json/Json.h"

namespace miravo {

/// Writes a record to a file in a compact binary form that names the record's type, and reads it
/// back. Failures are logged, not thrown.
class BinarySerialiser {
 public:
  /// Replaces the file atomically.
  template <class T>
  static void BinarySerialize(const std::string& path, const T& obj) {
    Write(path, ToJsonTree(obj), TypeName<T>());
  }

  /// None when the file is missing, unreadable or holds another type.
  template <class T>
  static std::optional<T> BinaryDeserializeFilePath(const std::string& path) {
    const auto tree = Read(path, TypeName<T>());
    if (!tree) return std::nullopt;
    try {
      return FromJsonTree<T>(*tree, {.manner = JsonManner::Strict, .source = path});
    } catch (const std::exception& error) {
      LogReadError(path, error);
      return std::nullopt;
    }
  }

 private:
  static void Write(const std::string& path, const JsonTree& tree, const std::string& typeName);
  static std::optional<JsonTree> Read(const std::string& path, const std::string& typeName);
  static void LogReadError(const std::string& path, const std::exception& error);
};

}  // namespace miravo
