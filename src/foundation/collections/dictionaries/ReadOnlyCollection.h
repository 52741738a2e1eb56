#pragma once

#include <span>

#include "foundation/collections/interfaces/Unions.h"

namespace miravo {

/// The base of a view that has to pass as an `ICollection`. Every change throws
/// `NotSupportedError`.
template <class T>
class ReadOnlyCollection : public virtual ICollection<T>, public IUnionEnumerable<T> {
 public:
  bool IsReadOnly() const final { return true; }

  /// Throws `IndexOutOfRangeError` at the first item that has no place, those before it written.
  void CopyTo(std::span<T> array, int arrayIndex) const final {
    for (T item : *this) {
      if (arrayIndex < 0 || arrayIndex >= std::ssize(array)) {
        throw IndexOutOfRangeError("The index is outside the array.");
      }
      array[arrayIndex++] = std::move(item);
    }
  }

  void Add(T /*item*/) final { Refuse(); }
  bool Remove(const T& /*item*/) final { Refuse(); }
  void Clear() final { Refuse(); }

 protected:
  [[noreturn]] static void Refuse() { throw NotSupportedError("The operation is not supported."); }
};

}  // namespace miravo
