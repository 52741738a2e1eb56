#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/core/base/Errors.h"
#include "platform/core/base/TypeName.h"
#include "platform/core/lifetime/Object.h"

namespace miravo {

/// Unlike `std::derived_from`, this may be asked of a type that is not complete.
template <class Derived, class Base>
concept IsA = std::is_convertible_v<Derived*, const Base*>;

/// A counted reference to an object, or to any interface of one. `T` need only be declared.
///
/// It shares the ownership of a service, an asset or a record. It does not own a scene object or
/// component, and reads as empty once that is destroyed. Using an empty one throws
/// `EmptyReferenceError`.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}

  template <IsA<T> U>
    requires IsA<U, Object>
  Ref(U* object) : Ref(object, object ? &object->GetLifetime() : nullptr) {}

  template <IsA<T> U>
    requires IsA<U, Object>
  Ref(U& object) : Ref(&object) {}

  template <IsA<T> U>
  Ref(const Ref<U>& other) : Ref(other.Get(), other.GetLifetime()) {}

  /// Points at `part`, which lives inside the object that `lifetime` belongs to.
  Ref(T* part, Lifetime* lifetime) : _pointer(part), _lifetime(part ? lifetime : nullptr) {
    if (_lifetime) _lifetime->AddRef();
  }

  Ref(const Ref& other) : Ref(other._pointer, other._lifetime) {}
  Ref(Ref&& other) noexcept
      : _pointer(std::exchange(other._pointer, nullptr)),
        _lifetime(std::exchange(other._lifetime, nullptr)) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(_pointer, other._pointer);
    std::swap(_lifetime, other._lifetime);
    return *this;
  }
  ~Ref() {
    if (_lifetime) _lifetime->RemoveRef();
  }

  /// Null when empty. The pointer is good until the frame ends.
  T* Get() const { return _lifetime && _lifetime->IsReachable() ? _pointer : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }

  T* operator->() const {
    if (T* const pointer = Get()) return pointer;
    throw EmptyReferenceError("The " + TypeName<T>() +
                              (_lifetime ? " has been destroyed." : " is not set."));
  }
  std::add_lvalue_reference_t<T> operator*() const { return *operator->(); }

  /// The same object as a `U`; empty when it is not one.
  template <class U>
  Ref<U> As() const {
    return {dynamic_cast<U*>(Get()), _lifetime};
  }

  Lifetime* GetLifetime() const { return _lifetime; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

 private:
  T* _pointer = nullptr;
  Lifetime* _lifetime = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;

/// Watches an object without keeping it, and reads as empty once the object is no longer alive.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(const Ref<T>& ref) : WeakRef(ref.Get(), ref.GetLifetime()) {}

  WeakRef(const WeakRef& other) : WeakRef(other._pointer, other._lifetime) {}
  WeakRef& operator=(WeakRef other) noexcept {
    std::swap(_pointer, other._pointer);
    std::swap(_lifetime, other._lifetime);
    return *this;
  }
  ~WeakRef() {
    if (_lifetime) _lifetime->Unwatch();
  }

  T* Get() const { return _lifetime && _lifetime->IsAlive() ? _pointer : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  Ref<T> Lock() const { return {Get(), _lifetime}; }

 private:
  WeakRef(T* pointer, Lifetime* lifetime) : _pointer(pointer), _lifetime(lifetime) {
    if (_lifetime) _lifetime->Watch();
  }

  T* _pointer = nullptr;
  Lifetime* _lifetime = nullptr;
};

/// Takes over a shared object that was just created with `new`. Prefer `Make`.
template <std::derived_from<Object> T>
Ref<T> Adopt(T* object) {
  Ref<T> ref(object);
  object->GetLifetime().Release();
  return ref;
}

/// Creates a shared `T`, which may be an `Object` or any plain record.
template <class T, class... Args>
Ref<T> Make(Args&&... args) {
  if constexpr (std::derived_from<T, Object>) {
    return Adopt(new T(std::forward<Args>(args)...));
  } else {
    struct Box : Object {
      explicit Box(Args&&... parts) : value(std::forward<Args>(parts)...) {}
      T value;
    };
    const Ref<Box> box = Adopt(new Box(std::forward<Args>(args)...));
    return {&box->value, box.GetLifetime()};
  }
}

}  // namespace miravo
