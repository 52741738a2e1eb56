#include "platform/motion/clips/StoredValue.h"

namespace miravo {
namespace {

/// Spells a reference as its position in a table.
class ReferenceTable : public SceneReferences {
 public:
  std::vector<Ref<Object>> entries;

  Ref<Object> Resolve(const JsonReader& json, const ReferenceKind&) override {
    return entries.at(ReadJson<size_t>(json));
  }

  void Write(JsonWriter json, Object& target) override {
    WriteJson(json, entries.size());
    entries.emplace_back(target);
  }
};

}  // namespace

StoredValue::StoredValue(const Field& field) {
  ReferenceTable table;
  _value = JsonWriter::Build({.references = &table}, [&](JsonWriter json) { field.Write(json); });
  _references = std::move(table.entries);
}

void StoredValue::CopyTo(const Field& field) const {
  ReferenceTable table;
  table.entries = _references;
  field.Read(JsonReader(_value, {.references = &table}));
}

}  // namespace miravo
