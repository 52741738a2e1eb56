#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace miravo {
namespace detail {

size_t NewSlot();
void* FindSlot(size_t slot);
void FillSlot(size_t slot, const std::type_info& type, std::shared_ptr<void> value);
[[noreturn]] void ThrowEmptySlot(const std::type_info& type);

template <class T>
size_t SlotOf() {
  static const size_t slot = NewSlot();
  return slot;
}

}  // namespace detail

// What would elsewhere be a global belongs to the running `Application`, one value per type. The
// values are destroyed with it, the last created first. Main thread only.

/// Null when there is no such value, or no application.
template <class T>
T* FindAppWide() {
  return static_cast<T*>(detail::FindSlot(detail::SlotOf<T>()));
}

/// Creates the value of a type that needs arguments. There must be none yet.
template <class T, class... Args>
T& CreateAppWide(Args&&... args) {
  const auto value = std::make_shared<T>(std::forward<Args>(args)...);
  detail::FillSlot(detail::SlotOf<T>(), typeid(T), value);
  return *value;
}

/// The application's one `T`, created on first use if it needs no arguments.
template <class T>
T& AppWide() {
  if (T* const value = FindAppWide<T>()) return *value;
  if constexpr (std::is_default_constructible_v<T>) {
    return CreateAppWide<T>();
  } else {
    detail::ThrowEmptySlot(typeid(T));
  }
}

}  // namespace miravo
