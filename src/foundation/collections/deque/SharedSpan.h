#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <type_traits>

namespace miravo {

/// A span that keeps its array alive. Copies and slices share the items.
template <class T>
class SharedSpan {
 public:
  /// Has no array, unlike one of size 0.
  SharedSpan() = default;
  /// A new array of default values.
  explicit SharedSpan(int size)
      : _items(std::make_shared<std::remove_const_t<T>[]>(size)), _size(size) {}
  SharedSpan(std::shared_ptr<T[]> items, int size) : _items(std::move(items)), _size(size) {}

  // Declared so that moving copies, and leaves no size without its array.
  SharedSpan(const SharedSpan&) = default;
  SharedSpan& operator=(const SharedSpan&) = default;

  static SharedSpan CopyOf(std::span<const T> items) {
    SharedSpan copy(static_cast<int>(items.size()));
    std::ranges::copy(items, copy.begin());
    return copy;
  }

  T* begin() const { return _items.get(); }
  T* end() const { return begin() + _size; }
  int size() const { return _size; }
  bool empty() const { return _size == 0; }
  T& operator[](int index) const { return begin()[index]; }

  /// Null when there is none.
  const std::shared_ptr<T[]>& Array() const { return _items; }

  std::span<T> Span(int offset, int count) const {
    return std::span(begin(), end()).subspan(offset, count);
  }
  SharedSpan<const T> ReadOnlySlice(int offset, int count) const {
    return {std::shared_ptr<const T[]>(_items, begin() + offset), count};
  }

  bool Overlaps(std::span<const T> other) const {
    if (other.empty()) return false;
    const std::less<const T*> isBefore;
    return isBefore(other.data(), end()) && isBefore(begin(), other.data() + other.size());
  }

 private:
  std::shared_ptr<T[]> _items;
  int _size = 0;
};

}  // namespace miravo
