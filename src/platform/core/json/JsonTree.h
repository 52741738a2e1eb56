#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/base/Errors.h"

namespace miravo {

MIRAVO_ERROR(JsonError, InvalidDataError);

/// How two arrays are combined when one tree is merged into another.
enum class ArrayMerge {
  Concat,   ///< Appends the items.
  Union,    ///< Appends those that are not there yet.
  Replace,  ///< Takes the new array.
  Merge,    ///< Merges item by item, and appends the extra ones.
};

enum class JsonLayout { Compact, Indented };

/// An immutable JSON value, cheap to copy. Objects keep the order of their keys.
class JsonTree {
 public:
  using Node = nlohmann::ordered_json;
  static constexpr int kMaxDepth = 128;

  /// JSON's null.
  JsonTree();
  explicit JsonTree(Node&& node);

  /// Accepts comments. The error names `source` and the line; nesting beyond `kMaxDepth` is one.
  static JsonTree Parse(std::string_view text, std::string_view source = {});
  std::string ToString(JsonLayout layout = JsonLayout::Compact) const;

  bool IsNull() const;
  const Node& Root() const { return *_root; }

  /// This object with `other` laid over it, key by key. A null in `other` changes nothing.
  /// Throws `ArgumentError` unless both are objects.
  JsonTree MergedWith(const JsonTree& other, ArrayMerge mode) const;

 private:
  std::shared_ptr<const Node> _root;
};

}  // namespace miravo
