#pragma once

#include <concepts>

#include "foundation/collections/dictionaries/WrappedDictionary.h"
#include "platform/core/lifetime/Ref.h"

namespace miravo {

/// Presents a dictionary's keys and values as their bases. Each stored type is the presented one,
/// or a `Ref` or pointer to a class derived from the presented `Ref`'s or pointer's:
///
///     InheritedWrappedDictionary<std::string, Ref<Lens>, std::string, Ref<IFilter>> view(lenses);
///
/// Asking for a key that is not of the stored type throws `InvalidCastError`.
template <class TKey, class TValue, class TWrappedKey, class TWrappedValue>
  requires std::convertible_to<TKey, TWrappedKey> && std::convertible_to<TValue, TWrappedValue>
class InheritedWrappedDictionary
    : public WrappedDictionary<TKey, TValue, TWrappedKey, TWrappedValue> {
 public:
  using WrappedDictionary<TKey, TValue, TWrappedKey, TWrappedValue>::WrappedDictionary;

 protected:
  TWrappedKey WrapKey(const TKey& key) const override { return key; }
  TKey UnwrapKey(const TWrappedKey& key) const override { return CastDown(key, Tag<TKey>()); }
  TWrappedValue WrapValue(const TValue& value) const override { return value; }
  TValue UnwrapValue(const TWrappedValue& value) const override {
    return CastDown(value, Tag<TValue>());
  }

 private:
  template <class T>
  using Tag = std::type_identity<T>;

  template <class Same>
  static Same CastDown(const Same& presented, Tag<Same>) {
    return presented;
  }

  template <class Base, class Derived>
    requires(!std::same_as<Base, Derived>)
  static Ref<Derived> CastDown(const Ref<Base>& presented, Tag<Ref<Derived>>) {
    Ref<Derived> stored = presented.template As<Derived>();
    if (presented && !stored) {
      throw InvalidCastError("The " + TypeName<Base>() + " is not a " + TypeName<Derived>() + ".");
    }
    return stored;
  }

  template <class Base, class Derived>
    requires(!std::same_as<Base, Derived>)
  static Derived* CastDown(Base* presented, Tag<Derived*>) {
    auto* const stored = dynamic_cast<Derived*>(presented);
    if (presented && !stored) {
      throw InvalidCastError("The " + TypeName<Base>() + " is not a " + TypeName<Derived>() + ".");
    }
    return stored;
  }
};

}  // namespace miravo
