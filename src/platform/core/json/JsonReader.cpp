#include "platform/core/json/JsonReader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <cmath>

#include "platform/core/base/Strings.h"

namespace miravo {

bool JsonReader::IsNull() const { return _node->is_null(); }
bool JsonReader::IsText() const { return _node->is_string(); }
bool JsonReader::IsNumber() const { return _node->is_number(); }
bool JsonReader::IsArray() const { return _node->is_array(); }
bool JsonReader::IsObject() const { return _node->is_object(); }

bool JsonReader::Bool() const {
  if (_node->is_boolean()) return _node->get<bool>();
  if (Converts() && IsNumber()) return Number() != 0;
  if (Converts() && IsText() && EqualsIgnoreCase(Trim(Text()), "true")) return true;
  if (Converts() && IsText() && EqualsIgnoreCase(Trim(Text()), "false")) return false;
  FailExpecting("true or false");
}

int64_t JsonReader::Integer(int64_t least, int64_t most) const {
  std::optional<int64_t> value;
  if (_node->is_number_unsigned()) {
    if (std::in_range<int64_t>(_node->get<uint64_t>())) value = _node->get<int64_t>();
  } else if (_node->is_number_integer()) {
    value = _node->get<int64_t>();
  } else if (IsNumber()) {
    const double number = Number();
    if (number == std::trunc(number) && std::abs(number) < 0x1p63) value = _node->get<int64_t>();
  } else if (Converts() && IsText()) {
    value = ParseNumber<int64_t>(Trim(Text()));
  }
  if (value && *value >= least && *value <= most) return *value;
  FailExpecting(fmt::format("a whole number from {} to {}", least, most));
}

double JsonReader::Number() const {
  if (IsNumber()) return _node->get<double>();
  if (Converts() && IsText()) {
    if (const auto number = ParseNumber<double>(Trim(Text()))) return *number;
  }
  FailExpecting("a number");
}

std::string JsonReader::Text() const {
  if (IsText()) return _node->get<std::string>();
  if (Converts() && (IsNumber() || _node->is_boolean())) return _node->dump();
  FailExpecting("a text");
}

int JsonReader::Enum(EnumNames names) const {
  if (IsNumber()) return static_cast<int>(Integer(INT_MIN, INT_MAX));
  const auto letterCase = Converts() ? LetterCase::Ignored : LetterCase::Exact;
  if (const auto value = detail::TextToEnum(names, IsText() ? Text() : "", letterCase)) {
    return *value;
  }

  std::string known;
  for (const std::string_view name : names) {
    if (!name.empty()) known.append(known.empty() ? "" : ", ").append(name);
  }
  FailExpecting("one of " + known);
}

JsonTree JsonReader::Tree() const { return JsonTree(JsonTree::Node(*_node)); }

size_t JsonReader::ItemCount() const {
  if (!IsArray()) FailExpecting("an array");
  return _node->size();
}

JsonReader JsonReader::Item(size_t index) const {
  if (index >= ItemCount()) Fail(fmt::format("expected at least {} items", index + 1));
  return {(*_node)[index], *this, {}, index};
}

std::optional<JsonReader> JsonReader::Member(std::string_view key) const {
  if (!IsObject()) FailExpecting("an object");
  const auto member = _node->find(key);
  if (member == _node->end()) return std::nullopt;
  return JsonReader(*member, *this, member.key(), 0);
}

void JsonReader::ForEachMember(
    const std::function<void(const std::string&, const JsonReader&)>& visit) const {
  if (!IsObject()) FailExpecting("an object");
  for (const auto& [key, value] : _node->get_ref<const JsonTree::Node::object_t&>()) {
    visit(key, JsonReader(value, *this, key, 0));
  }
}

std::string JsonReader::Path() const {
  if (!_parent) return {};
  const std::string above = _parent->Path();
  if (_parent->IsArray()) return fmt::format("{}[{}]", above, _index);
  return fmt::format("{}{}{}", above, above.empty() ? "" : ".", _key);
}

std::string JsonReader::Place() const {
  const std::string path = Path();
  const std::string& source = _options->source;
  return source.empty() || path.empty() ? source + path : source + ": " + path;
}

void JsonReader::Fail(std::string_view problem) const {
  const std::string place = Place();
  throw JsonError(fmt::format("{}{}{}", place, place.empty() ? "" : ": ", problem));
}

void JsonReader::FailExpecting(std::string_view expected) const {
  // Only our own files are quoted: a reply may hold a secret.
  const bool isQuoted = _options->manner == JsonManner::Strict && _node->is_primitive();
  Fail(fmt::format("expected {}, found {}", expected,
                   isQuoted ? Tree().ToString() : _node->type_name()));
}

}  // namespace miravo
