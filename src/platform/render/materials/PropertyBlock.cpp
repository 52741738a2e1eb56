/*
 * Searches an unsorted list from the front and replaces a value in place, so an id occurs once. A
 * pointer from `FindValue` may dangle after an entry is added or removed.
 */
#include "platform/render/materials/PropertyBlock.h"

namespace miravo {

void PropertyBlock::Set(PropertyId id, PropertyValue value) {
  for (auto& [key, held] : _values) {
    if (key != id) continue;
    held = std::move(value);
    return;
  }
  _values.emplace_back(id, std::move(value));
}

const PropertyValue* PropertyBlock::FindValue(PropertyId id) const {
  for (const auto& [key, held] : _values) {
    if (key == id) return &held;
  }
  return nullptr;
}

void PropertyBlock::Remove(PropertyId id) {
  std::erase_if(_values, [&](const auto& entry) { return entry.first == id; });
}

}  // namespace miravo
