#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/base/Enums.h"
#include "platform/core/json/JsonTree.h"

namespace miravo {

enum class JsonManner {
  /// For configuration and replies. A key matches exactly or else in any case, unknown keys are
  /// ignored, and texts, numbers and booleans are converted into each other where they can be.
  Lenient,
  /// For envelopes and catalogues. A key matches only exactly, unknown keys are ignored, null
  /// leaves a field as it is, and an absent text is written as the empty one.
  ExactFields,
  /// For our own files, where an unknown key or enumeration value is a mistake to report.
  Strict,
};

/// What the codecs of a layer above need to turn references into JSON and back.
class JsonReferences {
 public:
  virtual ~JsonReferences() = default;
};

struct JsonOptions {
  JsonManner manner = JsonManner::Lenient;
  /// What errors call the text, such as its file's name.
  std::string source;
  JsonReferences* references = nullptr;
};

/// A cursor on one value of a tree. Asking it for the wrong kind throws a `JsonError` that names
/// the source and the way to the value. It must not outlive its tree, its options or its parent.
class JsonReader {
 public:
  JsonReader(const JsonTree& tree, const JsonOptions& options)
      : _node(&tree.Root()), _options(&options) {}

  const JsonOptions& Options() const { return *_options; }

  bool IsNull() const;
  bool IsText() const;
  bool IsNumber() const;
  bool IsArray() const;
  bool IsObject() const;

  bool Bool() const;
  int64_t Integer(int64_t least, int64_t most) const;
  double Number() const;
  std::string Text() const;
  /// A member of an enumeration, by name or by number.
  int Enum(EnumNames names) const;
  JsonTree Tree() const;

  size_t ItemCount() const;
  JsonReader Item(size_t index) const;

  std::optional<JsonReader> Member(std::string_view key) const;
  void ForEachMember(const std::function<void(const std::string&, const JsonReader&)>& visit) const;

  /// The source and the way to this value, to begin a message with.
  std::string Place() const;
  [[noreturn]] void Fail(std::string_view problem) const;

 private:
  JsonReader(const JsonTree::Node& node, const JsonReader& parent, std::string_view key,
             size_t index)
      : _node(&node), _options(parent._options), _parent(&parent), _key(key), _index(index) {}

  bool Converts() const { return _options->manner == JsonManner::Lenient; }
  std::string Path() const;
  [[noreturn]] void FailExpecting(std::string_view expected) const;

  const JsonTree::Node* _node;
  const JsonOptions* _options;
  const JsonReader* _parent = nullptr;
  std::string_view _key;
  size_t _index = 0;
};

}  // namespace miravo
