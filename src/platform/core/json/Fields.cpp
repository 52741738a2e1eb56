/*
 * Matches the members of a JSON object to a record's listed fields and lets each field read or
 * write itself. Reading follows the order of the JSON and writing the order of the list. The
 * reader's manner decides how loosely names match and what happens to nulls and unknown keys.
 */
#include "platform/core/json/Fields.h"

#include <algorithm>

namespace miravo {
namespace {

struct Unread {};

}  // namespace

template <>
struct Codec<Unread> {
  static void Read(const JsonReader&, Unread&) {}
  static void Write(JsonWriter, const Unread&) {}
};

void FieldList::Allow(std::initializer_list<std::string_view> names) {
  // Fields keep a pointer to their value, so this must outlive every list. One object can serve
  // them all because its codec does not touch it.
  static Unread unread;
  for (const std::string_view name : names) (*this)(name, unread);
}

const Field* FieldList::Find(std::string_view name) const {
  const auto field = std::ranges::find(_fields, name, &Field::Name);
  return field == _fields.end() ? nullptr : &*field;
}

const Field* FieldList::Match(const JsonReader& object, std::string_view key) const {
  if (const Field* exact = Find(key)) return exact;
  if (object.Options().manner != JsonManner::Lenient) return nullptr;
  for (const Field& field : _fields) {
    // An exact spelling wins wherever it stands: if the object has both "Color" and "color", the
    // field "color" ignores "Color".
    if (EqualsIgnoreCase(field.Name(), key) && !object.Member(field.Name())) return &field;
  }
  return nullptr;
}

void FieldList::Read(const JsonReader& json) const {
  const JsonManner manner = json.Options().manner;
  json.ForEachMember([&](const std::string& key, const JsonReader& value) {
    if (const Field* field = Match(json, key)) {
      // Under ExactFields a null leaves the field's present value alone.
      if (manner != JsonManner::ExactFields || !value.IsNull()) field->Read(value);
    } else if (manner == JsonManner::Strict) {
      std::string known;
      for (const Field& other : _fields) {
        known.append(known.empty() ? "" : ", ").append(other.Name());
      }
      value.Fail("unknown field (there are: " + known + ")");
    }
  });
}

void FieldList::Write(JsonWriter json) const {
  json.BeginObject();
  for (const Field& field : _fields) field.Write(json.AddMember(field.Name()));
}

}  // namespace miravo
