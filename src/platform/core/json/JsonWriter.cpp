#include "platform/core/json/JsonWriter.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/base/Strings.h"

namespace miravo {

using Node = JsonTree::Node;

JsonTree JsonWriter::Build(const JsonOptions& options,
                           const std::function<void(JsonWriter)>& write) {
  Node root;
  write(JsonWriter(root, options));
  return JsonTree(std::move(root));
}

void JsonWriter::Bool(bool value) const { *_node = value; }
void JsonWriter::Integer(int64_t value) const { *_node = value; }
void JsonWriter::Number(double value) const { *_node = value; }

void JsonWriter::Number(float value) const {
  Number(ParseNumber<double>(fmt::to_string(value)).value_or(value));
}

void JsonWriter::Text(std::string_view value) const { *_node = value; }
void JsonWriter::Tree(const JsonTree& value) const { *_node = value.Root(); }

void JsonWriter::BeginArray() const { *_node = Node::array(); }
JsonWriter JsonWriter::AddItem() const { return {_node->emplace_back(), *_options}; }

void JsonWriter::BeginObject() const { *_node = Node::object(); }
JsonWriter JsonWriter::AddMember(std::string_view key) const {
  return {(*_node)[std::string(key)], *_options};
}

}  // namespace miravo
