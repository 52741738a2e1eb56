/*
 * Keeps a field's value as JSON beside the table of objects it refers to, and reads it back
 * through a copy of that table.
 */
#include "platform/motion/clips/StoredValue.h"

namespace miravo {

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
