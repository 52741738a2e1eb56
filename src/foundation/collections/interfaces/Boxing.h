#pragma once

#include <any>
#include <utility>

#include "platform/core/base/Errors.h"
#include "platform/core/base/TypeName.h"

namespace miravo {

/// A type that can be none, such as a `Ref`, a pointer or an optional. None is boxed as no value.
template <class T>
concept CanBeNone = requires(const T& value) {
  static_cast<bool>(value);
  *value;
};

template <class T>
std::any ToBoxed(T value) {
  if constexpr (CanBeNone<T>) {
    if (!value) return {};
  }
  return std::any(std::move(value));
}

/// Throws `InvalidCastError` unless the box holds exactly a `T`, or is empty and a `T` can be none.
template <class T>
T FromBoxed(const std::any& boxed) {
  if (const T* const value = std::any_cast<T>(&boxed)) return *value;
  if constexpr (CanBeNone<T>) {
    if (!boxed.has_value()) return T();
  }
  throw InvalidCastError("The value is not a " + TypeName<T>() + ".");
}

}  // namespace miravo
