#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/core/json/JsonReader.h"

namespace miravo {

/// A cursor on one value of a tree that is being built. The value is null until it is set. The
/// cursor of an item or member is good until the next one is added.
class JsonWriter {
 public:
  static JsonTree Build(const JsonOptions& options, const std::function<void(JsonWriter)>& write);

  const JsonOptions& Options() const { return *_options; }

  void Bool(bool value) const;
  void Integer(int64_t value) const;
  void Number(double value) const;
  /// With no more digits than a float has.
  void Number(float value) const;
  void Text(std::string_view value) const;
  void Tree(const JsonTree& value) const;

  void BeginArray() const;
  JsonWriter AddItem() const;

  void BeginObject() const;
  JsonWriter AddMember(std::string_view key) const;

 private:
  JsonWriter(JsonTree::Node& node, const JsonOptions& options) : _node(&node), _options(&options) {}

  JsonTree::Node* _node;
  const JsonOptions* _options;
};

}  // namespace miravo
