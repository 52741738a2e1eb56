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

/// What the two map views share: `Derived::Project` turns a map's value into the dictionary's.
template <class Derived, class Map, class TKey, class TValue>
class MapViewBase : public IReadOnlyDictionary<TKey, TValue>,
                    public IUnionEnumerable<std::pair<TKey, TValue>> {
 public:
  int Count() const override { return static_cast<int>(_map->size()); }
  bool ContainsKey(const TKey& key) const override { return _map->contains(key); }

  bool TryGetValue(const TKey& key, TValue& value) const override {
    const auto entry = _map->find(key);
    const bool isFound = entry != _map->end();
    value = isFound ? TValue(Derived::Project(entry->second)) : TValue();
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
  friend Derived;
  explicit MapViewBase(Map* map) : _map(map) {}

  template <class T, class View>
  static std::shared_ptr<IEnumerable<T>> Sequence(View view) {
    return std::make_shared<ViewEnumerable<T, View>>(std::move(view));
  }

  std::shared_ptr<IEnumerator<std::pair<TKey, TValue>>> BoxEnumerator() const override {
    const auto pair = [](const auto& entry) {
      return std::pair<TKey, TValue>(entry.first, Derived::Project(entry.second));
    };
    return Sequence<std::pair<TKey, TValue>>(std::views::transform(*_map, pair))->GetEnumerator();
  }
  std::shared_ptr<IEnumerable<TKey>> BoxKeySequence() const override {
    return Sequence<TKey>(std::views::keys(*_map));
  }
  std::shared_ptr<IEnumerable<TValue>> BoxValueSequence() const override {
    const auto value = [](const auto& entry) { return Derived::Project(entry.second); };
    return Sequence<TValue>(std::views::transform(*_map, value));
  }

  Map* _map;
};

}  // namespace detail

/// An `OrderedMap` or a standard map as a read-only dictionary. The map must outlive the view.
template <class Map, class TKey = typename Map::key_type, class TValue = typename Map::mapped_type>
class MapView final
    : public detail::MapViewBase<MapView<Map, TKey, TValue>, const Map, TKey, TValue> {
 public:
  explicit MapView(const Map& map [[clang::lifetimebound]])
      : detail::MapViewBase<MapView, const Map, TKey, TValue>(&map) {}

  static TValue Project(const typename Map::mapped_type& value) { return value; }
};

/// A map as a read-only dictionary of where its values lie, so that a view can present them as
/// one of their bases. The map must outlive the view.
template <class Map, class TKey = typename Map::key_type, class TValue = typename Map::mapped_type*>
class AddressMapView final
    : public detail::MapViewBase<AddressMapView<Map, TKey, TValue>, Map, TKey, TValue> {
 public:
  explicit AddressMapView(Map& map [[clang::lifetimebound]])
      : detail::MapViewBase<AddressMapView, Map, TKey, TValue>(&map) {}

  static TValue Project(const typename Map::mapped_type& value) {
    // The map is not const, though the iterators of some maps only give const entries.
    return const_cast<TValue>(std::addressof(value));
  }
};

}  // namespace miravo
