#include "platform/core/json/JsonTree.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <vector>

namespace miravo {
namespace {

using Node = JsonTree::Node;

/// Builds a tree from any text in bounded depth and near-linear time. The library's own builder
/// allows a depth that overflows the stack when copied, and searches an object for each new key.
class TreeBuilder : public nlohmann::json_sax<Node> {
 public:
  Node root;
  std::string problem;

  bool null() override { return Add(nullptr); }
  bool boolean(bool value) override { return Add(value); }
  bool number_integer(number_integer_t value) override { return Add(value); }
  bool number_unsigned(number_unsigned_t value) override { return Add(value); }
  bool number_float(number_float_t value, const string_t&) override { return Add(value); }
  bool string(string_t& value) override { return Add(std::move(value)); }
  bool binary(binary_t&) override { return false; }

  bool start_array(size_t) override { return Open(); }
  bool end_array() override { return Add(Close().values); }

  bool start_object(size_t) override { return Open(); }
  bool key(string_t& name) override {
    // A key that comes again keeps its place and takes the later value.
    Level& level = _open.back();
    level.next = level.positions.try_emplace(std::move(name), level.values.size()).first->second;
    return true;
  }
  bool end_object() override {
    Level level = Close();
    std::vector<const std::string*> names(level.values.size());
    for (const auto& [name, position] : level.positions) names[position] = &name;
    Node::object_t members;
    members.reserve(names.size());
    for (size_t at = 0; at < names.size(); ++at) {
      members.emplace_back(*names[at], std::move(level.values[at]));
    }
    return Add(std::move(members));
  }

  bool parse_error(size_t, const std::string&, const Node::exception& error) override {
    // Without the library's error id, and without its quote of the text, which may hold a secret.
    const std::string_view message = error.what();
    const size_t first = message.find("] ") + 2;
    problem = message.substr(first, message.find("; last read") - first);
    return false;
  }

 private:
  /// An array or object that has begun and not ended.
  struct Level {
    std::vector<Node> values;
    std::map<std::string, size_t> positions;
    size_t next = 0;
  };

  bool Open() {
    _open.emplace_back();
    if (_open.size() <= JsonTree::kMaxDepth) return true;
    problem = fmt::format("nested more than {} levels deep", JsonTree::kMaxDepth);
    return false;
  }

  Level Close() {
    Level level = std::move(_open.back());
    _open.pop_back();
    return level;
  }

  bool Add(Node value) {
    if (_open.empty()) {
      root = std::move(value);
    } else {
      Level& level = _open.back();
      level.values.resize(std::max(level.values.size(), level.next + 1));
      level.values[level.next++] = std::move(value);
    }
    return true;
  }

  std::vector<Level> _open;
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
      // Objects merge; any other value, an array among them, replaces the item.
      if (base[index].is_object() && item.is_object()) {
        Merge(base[index], item, mode);
      } else if (!item.is_null()) {
        base[index] = item;
      }
    } else if (mode != ArrayMerge::Union || std::none_of(base.begin(), base.end(), isItem)) {
      base.push_back(item);
    }
  }
}

void Merge(Node& base, const Node& other, ArrayMerge mode) {
  if (base.is_object() && other.is_object()) {
    for (const auto& [key, value] : other.items()) {
      if (!value.is_null()) Merge(base[key], value, mode);
    }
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
  TreeBuilder builder;
  if (!Node::sax_parse(text, &builder, Node::input_format_t::json, true, kAllowComments)) {
    throw JsonError(fmt::format("{}{}{}", source, source.empty() ? "" : ": ", builder.problem));
  }
  return JsonTree(std::move(builder.root));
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
