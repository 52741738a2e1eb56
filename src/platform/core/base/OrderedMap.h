/*
 * Keeps the entries in a vector, in the order they were added, and beside it a sorted index from
 * each key to its place in that vector. Iteration walks the vector, while lookups go through the
 * index in logarithmic time. Every change must keep the two in step: each index position must name
 * the entry with the same key.
 */
#pragma once

#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"

namespace miravo {

/// A map that keeps its entries in the order they were added, which for one read from a file is
/// the file's order. Adding or erasing invalidates iterators.
template <class Key, class Value>
class OrderedMap {
 public:
  using key_type = Key;
  using mapped_type = Value;
  using value_type = std::pair<Key, Value>;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    // A repeated key keeps its first place and takes its last value.
    for (const auto& [key, value] : entries) (*this)[key] = value;
  }

  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }
  size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  bool contains(const auto& key) const { return _positions.contains(key); }

  auto find(const auto& key) const {
    const auto position = _positions.find(key);
    return position == _positions.end() ? end() : begin() + position->second;
  }

  const Value& at(const Key& key) const {
    const auto entry = find(key);
    if (entry != end()) return entry->second;
    throw KeyNotFoundError(Format("The key '{0}' is not in the map.", key));
  }

  Value& operator[](const Key& key) {
    const auto [position, isNew] = _positions.try_emplace(key, _entries.size());
    // A new key was just indexed at the old size, which is where this appends it.
    if (isNew) _entries.emplace_back(key, Value());
    return _entries[position->second].second;
  }

  bool erase(const Key& key) {
    const auto erased = _positions.extract(key);
    if (!erased) return false;
    _entries.erase(_entries.begin() + erased.mapped());
    // Entries behind the gap moved down by one, so their positions follow. Erasing b from a=0,
    // b=1, c=2 leaves a=0 and makes c=1. This makes erasing linear in the size.
    for (auto& [other, position] : _positions) position -= position > erased.mapped();
    return true;
  }

  void clear() { *this = {}; }

 private:
  std::vector<value_type> _entries;
  // The transparent comparison lets `find` and `contains` take any type that compares with Key,
  // without building a Key.
  std::map<Key, size_t, std::less<>> _positions;
};

}  // namespace miravo
