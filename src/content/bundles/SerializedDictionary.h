#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/base/OrderedMap.h"

namespace miravo {

/// A map that templates can hold: it is stored as two lists, keys and values, side by side.
template <class Key, class Value>
class SerializedDictionary : public OrderedMap<Key, Value> {
 public:
  std::vector<Key> keyData;
  std::vector<Value> valueData;

  /// Before it is stored: the lists take the map's pairs, in order.
  void OnBeforeSerialize() {
    keyData.clear();
    valueData.clear();
    for (const auto& [key, value] : *this) {
      keyData.push_back(key);
      valueData.push_back(value);
    }
  }

  /// After it is restored: the map takes the pairs as far as the shorter list goes; a key given
  /// twice keeps its later value.
  void OnAfterDeserialize() {
    this->clear();
    for (size_t index = 0; index < std::min(keyData.size(), valueData.size()); ++index) {
      (*this)[keyData[index]] = valueData[index];
    }
  }
};

class StringStringDictionary : public SerializedDictionary<std::string, std::string> {
 public:
  /// A new dictionary with the same pairs, in the same order.
  StringStringDictionary Clone() const {
    StringStringDictionary copy;
    for (const auto& [key, value] : *this) copy[key] = value;
    return copy;
  }
};

}  // namespace miravo
