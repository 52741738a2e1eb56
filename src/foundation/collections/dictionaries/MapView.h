#pragma once

#include <memory>
#include <optional>
#include <ranges>
#include <utility>

#include "foundation/collections/interfaces/Dictionaries.h"
#include "foundation/collections/interfaces/Unions.h"

namespace miravo {
namespace detail {

/// Enumerates a standard view, of which each enumerator has a copy.
template <class T, std::ranges::view View>
class ViewEnumerable final : public IUnionEnumerable<T> {
 public:
  explicit ViewEnumerable(View view) : _view(std::move(view)) {}

 private:
  class Enumerator final : public IUnionEnumerator<T> {
   public:
    explicit Enumerator(View view) : _view(std::move(view)) {}

    bool MoveNext() override {
      _at = _at ? std::ranges::next(*_at, 1, _view.end()) : _view.begin();
      return *_at != _view.end();
    }
    T Current() const override {
      if (!_at || *_at == _view.end()) throw InvalidOperationError("There is no current item.");
      return **_at;
    }
    void Reset() override { _at.reset(); }
    void Dispose() override {}

   private:
    const View _view;
    std::optional<std::ranges::iterator_t<const View>> _at;
  };

  std::shared_ptr<IEnumerator<T>> BoxEnumerator() const override {
    return std::make_shared<Enumerator>(_view);
  }

  View _view;
};

}  // namespace detail

/// An `OrderedMap` or a standard map as a read-only dictionary. The map must outlive the view.
template <class Map, class TKey = typename Map::key_type, class TValue = typename Map::mapped_type>
class MapView final : public IReadOnlyDictionary<TKey, TValue>,
                      public IUnionEnumerable<std::pair<TKey, TValue>> {
 public:
  explicit MapView(const Map& map [[clang::lifetimebound]]) : _map(&map) {}

  int Count() const override { return static_cast<int>(_map->size()); }
  bool ContainsKey(const TKey& key) const override { return _map->contains(key); }

  bool TryGetValue(const TKey& key, TValue& value) const override {
    const auto entry = _map->find(key);
    const bool isFound = entry != _map->end();
    value = isFound ? entry->second : TValue();
    return isFound;
  }

  TValue operator[](const TKey& key) const override {
    if (TValue value; TryGetValue(key, value)) return value;
    if constexpr (std::convertible_to<TKey, std::string>) {
      throw KeyNotFoundError("The key '" + std::string(key) + "' is not in the map.");
    } else {
      throw KeyNotFoundError("The key is not in the map.");
    }
  }

 private:
  template <class T, class View>
  static std::shared_ptr<IEnumerable<T>> Sequence(View view) {
    return std::make_shared<detail::ViewEnumerable<T, View>>(std::move(view));
  }

  std::shared_ptr<IEnumerator<std::pair<TKey, TValue>>> BoxEnumerator() const override {
    using Pairs = detail::ViewEnumerable<std::pair<TKey, TValue>, std::ranges::ref_view<const Map>>;
    return Pairs(*_map).GetEnumerator();
  }
  std::shared_ptr<IEnumerable<TKey>> BoxKeySequence() const override {
    return Sequence<TKey>(std::views::keys(*_map));
  }
  std::shared_ptr<IEnumerable<TValue>> BoxValueSequence() const override {
    return Sequence<TValue>(std::views::values(*_map));
  }

  const Map* _map;
};

/// A map as a read-only dictionary of where its values lie, so that a view can present them as
/// one of their bases. The map must outlive the view.
template <class Map, class TKey = typename Map::key_type, class TValue = typename Map::mapped_type*>
class AddressMapView final : public IReadOnlyDictionary<TKey, TValue>,
                             public IUnionEnumerable<std::pair<TKey, TValue>> {
 public:
  explicit AddressMapView(Map& map [[clang::lifetimebound]]) : _map(&map) {}

  int Count() const override { return static_cast<int>(_map->size()); }
  bool ContainsKey(const TKey& key) const override { return _map->contains(key); }

  bool TryGetValue(const TKey& key, TValue& value) const override {
    const auto entry = _map->find(key);
    const bool isFound = entry != _map->end();
    value = isFound ? AddressOf(entry->second) : nullptr;
    return isFound;
  }

  TValue operator[](const TKey& key) const override {
    if (TValue value; TryGetValue(key, value)) return value;
    if constexpr (std::convertible_to<TKey, std::string>) {
      throw KeyNotFoundError("The key '" + std::string(key) + "' is not in the map.");
    } else {
      throw KeyNotFoundError("The key is not in the map.");
    }
  }

 private:
  static TValue AddressOf(const typename Map::mapped_type& value) {
    // The map is not const, though the iterators of some maps only give const entries.
    return const_cast<TValue>(std::addressof(value));
  }
  static constexpr auto kPair = [](const auto& entry) {
    return std::pair<TKey, TValue>(entry.first, AddressOf(entry.second));
  };
  static constexpr auto kAddress = [](const auto& entry) { return AddressOf(entry.second); };

  template <class T, class View>
  static std::shared_ptr<IEnumerable<T>> Sequence(View view) {
    return std::make_shared<detail::ViewEnumerable<T, View>>(std::move(view));
  }

  std::shared_ptr<IEnumerator<std::pair<TKey, TValue>>> BoxEnumerator() const override {
    return Sequence<std::pair<TKey, TValue>>(std::views::transform(*_map, kPair))->GetEnumerator();
  }
  std::shared_ptr<IEnumerable<TKey>> BoxKeySequence() const override {
    return Sequence<TKey>(std::views::keys(*_map));
  }
  std::shared_ptr<IEnumerable<TValue>> BoxValueSequence() const override {
    return Sequence<TValue>(std::views::transform(*_map, kAddress));
  }

  Map* _map;
};

}  // namespace miravo
