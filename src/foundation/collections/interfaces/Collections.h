#pragma once

#include <any>
#include <memory>
#include <span>

#include "foundation/collections/interfaces/Enumerables.h"

namespace miravo {

template <class T>
class IReadOnlyCollection : public virtual IEnumerable<T> {
 public:
  virtual int Count() const = 0;
};

template <class T>
class ICollection : public virtual IReadOnlyCollection<T> {
 public:
  virtual bool IsReadOnly() const = 0;
  virtual bool Contains(const T& item) const = 0;
  /// Writes the items to `array`, from `arrayIndex` on.
  virtual void CopyTo(std::span<T> array, int arrayIndex) const = 0;

  virtual void Add(T item) = 0;
  virtual bool Remove(const T& item) = 0;
  virtual void Clear() = 0;
};

template <class T>
class IReadOnlyList : public virtual IReadOnlyCollection<T> {
 public:
  virtual T operator[](int index) const = 0;
};

template <class T>
class IList : public virtual ICollection<T>, public IReadOnlyList<T> {
 public:
  /// -1 when there is no such item.
  virtual int IndexOf(const T& item) const = 0;

  virtual void Set(int index, T item) = 0;
  virtual void Insert(int index, T item) = 0;
  virtual void RemoveAt(int index) = 0;
};

class IUntypedCollection : public virtual IUntypedEnumerable {
 public:
  virtual int UntypedCount() const = 0;
  /// `array` holds a `std::span` of the items' type, or nothing for an empty one.
  virtual void UntypedCopyTo(const std::any& array, int offset) const = 0;

  virtual bool IsSynchronized() const = 0;
  /// The identity of the storage, by which threads that share it can agree on a lock.
  virtual std::shared_ptr<const void> SyncRoot() const = 0;
};

class IUntypedList : public virtual IUntypedCollection {
 public:
  virtual bool IsFixedSize() const = 0;
  virtual bool UntypedIsReadOnly() const = 0;

  virtual std::any UntypedGet(int index) const = 0;
  virtual bool UntypedContains(const std::any& value) const = 0;
  virtual int UntypedIndexOf(const std::any& value) const = 0;

  virtual void UntypedSet(int index, const std::any& value) = 0;
  /// Gives the new item's position.
  virtual int UntypedAdd(const std::any& value) = 0;
  virtual void UntypedInsert(int index, const std::any& value) = 0;
  virtual void UntypedRemove(const std::any& value) = 0;
  virtual void UntypedRemoveAt(int index) = 0;
};

}  // namespace miravo
