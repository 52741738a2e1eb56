#include "platform/core/json/JsonTree.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace miravo {
namespace {

using Node = JsonTree::Node;

/// Checks a text without building anything: copying or printing a tree recurses as deep as it is.
class Validator : public nlohmann::json_sax<Node> {
 public:
  std::string problem;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool key(string_t&) override { return true; }
  bool start_object(size_t) override { return Nest(1); }
  bool end_object() override { return Nest(-1); }
  bool start_array(size_t) override { return Nest(1); }
  bool end_array() override { return Nest(-1); }

  bool parse_error(size_t, const std::string&, const Node::exception& error) override {
    // Without the library's error id, and without its quote of the text, which may hold a secret.
    const std::string_view message = error.what();
    const size_t first = message.find("] ") + 2;
    problem = message.substr(first, message.find("; last read") - first);
    return false;
  }

 private:
  bool Nest(int change) {
    _depth += change;
    if (_depth <= JsonTree::kMaxDepth) return true;
    problem = fmt::format("nested more than {} levels deep", JsonTree::kMaxDepth);
    return false;
  }

  int _depth = 0;
};

/// Objects with the same members are equal, in whatever order they list them.
bool AreEqual(const Node& a, const Node& b) {
  if (a.is_array() && b.is_array()) return std::ranges::equal(a, b, AreEqual);
  if (!a.is_object() || !b.is_object()) return a == b;
  for (const auto& [key, value] : a.items()) {
    if (!b.contains(key) || !AreEqual(value, b[key])) return false;
  }
  return a.size() == b.size();
}

void Merge(Node& base, const Node& other, ArrayMerge mode);

void MergeArrays(Node& base, const Node& other, ArrayMerge mode) {
  if (mode == ArrayMerge::Replace) base.clear();
  for (size_t index = 0; index < other.size(); ++index) {
    const Node& item = other[index];
    const auto isItem = [&](const Node& present) { return AreEqual(present, item); };
    if (mode == ArrayMerge::Merge && index < base.size()) {
      Merge(base[index], item, mode);
    } else if (mode != ArrayMerge::Union || std::none_of(base.begin(), base.end(), isItem)) {
      base.push_back(item);
    }
  }
}

void Merge(Node& base, const Node& other, ArrayMerge mode) {
  if (base.is_object() && other.is_object()) {
    for (const auto& [key, value] : other.items()) Merge(base[key], value, mode);
  } else if (base.is_array() && other.is_array()) {
    MergeArrays(base, other, mode);
  } else if (!other.is_null()) {
    base = other;
  }
}

}  // namespace

JsonTree::JsonTree() : JsonTree(Node()) {}

JsonTree::JsonTree(Node&& node) : _root(std::make_shared<Node>(std::move(node))) {}

JsonTree JsonTree::Parse(std::string_view text, std::string_view source) {
  constexpr bool kAllowComments = true;
  Validator validator;
  if (!Node::sax_parse(text, &validator, Node::input_format_t::json, true, kAllowComments)) {
    throw JsonError(fmt::format("{}{}{}", source, source.empty() ? "" : ": ", validator.problem));
  }
  return JsonTree(Node::parse(text, nullptr, true, kAllowComments));
}

std::string JsonTree::ToString(JsonLayout layout) const {
  return _root->dump(layout == JsonLayout::Indented ? 2 : -1, ' ', false,
                     Node::error_handler_t::replace);
}

bool JsonTree::IsNull() const { return _root->is_null(); }

JsonTree JsonTree::MergedWith(const JsonTree& other, ArrayMerge mode) const {
  if (!_root->is_object() || !other._root->is_object()) {
    throw ArgumentError("Only a JSON object can be merged, and only into another.");
  }
  Node merged = *_root;
  Merge(merged, *other._root, mode);
  return JsonTree(std::move(merged));
}

}  // namespace miravo
