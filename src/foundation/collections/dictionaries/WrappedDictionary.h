/*
 * Translates between two sets of types at the moment of each call. A lookup turns the presented
 * key into a stored one, asks the underlying dictionary and converts the value it finds.
 * Enumeration follows an underlying enumerator and converts each current item through a pointer to
 * one of the view's methods. Derived classes supply the conversions. Callers that know the class
 * get keys, values and enumerators by value, while the Box methods make the same objects on the
 * heap for callers that only know the interfaces.
 */
#pragma once

#include <memory>
#include <utility>

#include "foundation/collections/dictionaries/MapView.h"
#include "foundation/collections/dictionaries/ReadOnlyCollection.h"

namespace miravo {

/// Presents a dictionary with other types of keys and values, which it converts on each read. It
/// stores nothing, so it always shows the current entries, and every change through its interfaces
/// throws `NotSupportedError`.
///
/// The dictionary must outlive the view, and the view its keys, values and enumerators.
template <class TKey, class TValue, class TWrappedKey, class TWrappedValue>
class WrappedDictionary : public IDictionary<TWrappedKey, TWrappedValue>,
                          private ReadOnlyCollection<std::pair<TWrappedKey, TWrappedValue>> {
  using Underlying = IReadOnlyDictionary<TKey, TValue>;
  using Pair = std::pair<TKey, TValue>;
  using WrappedPair = std::pair<TWrappedKey, TWrappedValue>;

  /// Follows one of the underlying enumerators and converts what it gives.
  template <class Stored, class Wrapped>
  class Converting : public IUnionEnumerator<Wrapped> {
   public:
    // Converts again on each call and keeps no result. WrapKey and WrapValue are virtual, so
    // calling them through the pointer still reaches the derived class's version.
    Wrapped Current() const final { return (_dictionary->*_wrap)(_enumerator->Current()); }
    // The position lives in the underlying enumerator alone, so a change to the dictionary during
    // enumeration has whatever effect it has there.
    bool MoveNext() final { return _enumerator->MoveNext(); }
    void Reset() final { _enumerator->Reset(); }
    void Dispose() final { _enumerator->Dispose(); }

   protected:
    using Wrap = Wrapped (WrappedDictionary::*)(const Stored&) const;

    // Only the enumerator is kept, not the sequence it came from. For Keys() and Values() that
    // sequence may be a temporary, so the enumerator has to work without it, as those of
    // ViewEnumerable do with their own copy of the view.
    Converting(const WrappedDictionary& view, const IEnumerable<Stored>& stored, Wrap wrap)
        : _dictionary(&view), _enumerator(stored.GetEnumerator()), _wrap(wrap) {}

   private:
    // The view, not the underlying dictionary that the outer class keeps under this name. It is
    // needed here to call the conversions.
    const WrappedDictionary* _dictionary;
    std::shared_ptr<IEnumerator<Stored>> _enumerator;
    Wrap _wrap;
  };

  /// One side of the view's entries.
  template <class Wrapped, class SideEnumerator>
  class Side : public ReadOnlyCollection<Wrapped> {
   public:
    explicit Side(const WrappedDictionary& view) : _dictionary(&view) {}

    int Count() const final { return _dictionary->Count(); }
    // Gives the concrete type by value, so the wrapper itself needs no allocation. BoxEnumerator
    // serves the interfaces and does allocate.
    SideEnumerator GetEnumerator() const { return SideEnumerator(*_dictionary); }
    auto begin() const { return EnumeratorIterator<Wrapped, SideEnumerator>(GetEnumerator()); }

   protected:
    // The view again, so counts and lookups pass through its conversions.
    const WrappedDictionary* _dictionary;

   private:
    std::shared_ptr<IEnumerator<Wrapped>> BoxEnumerator() const final {
      return std::make_shared<SideEnumerator>(*_dictionary);
    }
  };

 public:
  struct Enumerator final : Converting<Pair, WrappedPair> {
    explicit Enumerator(const WrappedDictionary& view)
        : Enumerator::Converting(view, *view._dictionary, &WrappedDictionary::WrapPair) {}
  };

  struct KeyEnumerator final : Converting<TKey, TWrappedKey> {
    // Walks the underlying key sequence, so no values are read or converted.
    explicit KeyEnumerator(const WrappedDictionary& view)
        : KeyEnumerator::Converting(view, *view._dictionary->Keys(), &WrappedDictionary::WrapKey) {}
  };

  struct ValueEnumerator final : Converting<TValue, TWrappedValue> {
    explicit ValueEnumerator(const WrappedDictionary& view)
        : ValueEnumerator::Converting(view, *view._dictionary->Values(),
                                      &WrappedDictionary::WrapValue) {}
  };

  struct KeyCollection final : Side<TWrappedKey, KeyEnumerator> {
    using KeyCollection::Side::Side;
    // A lookup by key rather than a scan, so the key is unwrapped first and an unwrapping that
    // throws does so here too.
    bool Contains(const TWrappedKey& key) const override {
      return this->_dictionary->ContainsKey(key);
    }
  };

  struct ValueCollection final : Side<TWrappedValue, ValueEnumerator> {
    using ValueCollection::Side::Side;
    bool Contains(const TWrappedValue& /*value*/) const override {
      throw NotImplementedError("The values of a wrapped dictionary cannot be searched.");
    }
  };

  // An empty owner with an address gives a shared_ptr that owns nothing. One field can thus hold
  // either a borrowed dictionary or the MapView made by the other constructor.
  explicit WrappedDictionary(const Underlying& dictionary [[clang::lifetimebound]])
      : _dictionary(std::shared_ptr<void>(), &dictionary) {}

  /// Over an `OrderedMap` or a standard map.
  template <class Map>
    requires std::same_as<typename Map::mapped_type, TValue>
  explicit WrappedDictionary(const Map& map [[clang::lifetimebound]])
      : _dictionary(std::make_shared<MapView<Map>>(map)) {}

  int Count() const final { return _dictionary->Count(); }

  // A missing key is left to the underlying operator[], which for a MapView throws
  // KeyNotFoundError.
  TWrappedValue operator[](const TWrappedKey& key) const final {
    return WrapValue((*_dictionary)[UnwrapKey(key)]);
  }

  bool ContainsKey(const TWrappedKey& key) const final {
    return _dictionary->ContainsKey(UnwrapKey(key));
  }

  bool TryGetValue(const TWrappedKey& key, TWrappedValue& value) const final {
    TValue stored{};
    const bool isFound = _dictionary->TryGetValue(UnwrapKey(key), stored);
    // WrapValue runs only on a value that was found, so derived classes never have to convert the
    // placeholder in stored. A miss resets the caller's value.
    value = isFound ? WrapValue(stored) : TWrappedValue();
    return isFound;
  }

  // The collection holds just a pointer to this view, so it is cheap to make and shows later
  // changes to the entries.
  KeyCollection Keys() const [[clang::lifetimebound]] { return KeyCollection(*this); }
  ValueCollection Values() const [[clang::lifetimebound]] { return ValueCollection(*this); }
  Enumerator GetEnumerator() const [[clang::lifetimebound]] { return Enumerator(*this); }
  auto begin() const { return EnumeratorIterator<WrappedPair, Enumerator>(GetEnumerator()); }

 protected:
  virtual TWrappedKey WrapKey(const TKey& key) const = 0;
  // Has to undo WrapKey, or a key obtained by enumerating could not be looked up again. It may
  // throw for a key that has no stored form, and the lookups let that through.
  virtual TKey UnwrapKey(const TWrappedKey& key) const = 0;
  virtual TWrappedValue WrapValue(const TValue& value) const = 0;
  virtual TValue UnwrapValue(const TWrappedValue& value) const = 0;

 private:
  // Has the signature that Converting expects, so pairs can be enumerated in the same way as keys
  // and values.
  WrappedPair WrapPair(const Pair& pair) const {
    return {WrapKey(pair.first), WrapValue(pair.second)};
  }

  // What only the interfaces offer

  bool Contains(const WrappedPair& pair) const final {
    // Finds the entry by its key, then compares the values as presented, with the == of
    // TWrappedValue.
    TWrappedValue value{};
    return TryGetValue(pair.first, value) && value == pair.second;
  }

  using ReadOnlyCollection<WrappedPair>::Add;
  using ReadOnlyCollection<WrappedPair>::Remove;
  void Set(const TWrappedKey&, TWrappedValue) final { this->Refuse(); }
  void Add(const TWrappedKey&, TWrappedValue) final { this->Refuse(); }
  // Refuse never returns, so no result is needed. The this-> is required because Refuse comes from
  // a base that depends on the template's parameters.
  bool Remove(const TWrappedKey&) final { this->Refuse(); }

  std::shared_ptr<IEnumerator<WrappedPair>> BoxEnumerator() const final {
    return std::make_shared<Enumerator>(*this);
  }
  // The shared pointer owns the collection but not the view behind it.
  std::shared_ptr<ICollection<TWrappedKey>> BoxKeys() const final {
    return std::make_shared<KeyCollection>(*this);
  }
  std::shared_ptr<ICollection<TWrappedValue>> BoxValues() const final {
    return std::make_shared<ValueCollection>(*this);
  }

  /// Owns only the `MapView` that it made for a map.
  std::shared_ptr<const Underlying> _dictionary;
};

}  // namespace miravo
