#pragma once

#include <memory>
#include <span>

#include "foundation/collections/interfaces/Unions.h"

namespace miravo {

/// A double-ended queue. Items are added at the tail, and are popped there or dequeued at the head.
/// Nothing fails for want of items: the result is then `T()`, false, or fewer items.
template <class T>
class IDeque : public virtual IUnionCollection<T> {
 public:
  virtual int Capacity() const = 0;
  virtual void SetCapacity(int value) = 0;

  /// A deque changes only at its ends, so `Remove` removes nothing.
  bool IsReadOnly() const override { return true; }
  bool Remove(const T& /*item*/) override { return false; }

  virtual T PeekFirst() const = 0;
  virtual bool TryPeekFirst(T& item) const = 0;
  virtual T PeekLast() const = 0;
  virtual bool TryPeekLast(T& item) const = 0;

  virtual T Pop() = 0;
  /// The removed items, oldest first. The view is good until the deque next changes.
  virtual std::span<const T> Pop(int count) = 0;
  virtual bool TryPop(T& item) = 0;
  /// Gives the number that were dropped.
  virtual int PopAndDiscard(int count = 1) = 0;

  virtual T Dequeue() = 0;
  virtual std::span<const T> Dequeue(int count) = 0;
  virtual bool TryDequeue(T& item) = 0;
  virtual int DequeueAndDiscard(int count = 1) = 0;

  using ICollection<T>::Add;
  virtual void Add(std::span<const T> items) = 0;
  virtual void Add(const IEnumerable<T>& items) {
    for (const T& item : items) Add(std::span<const T>(&item, 1));
  }

  /// From the tail to the head.
  std::shared_ptr<IEnumerableEnumerator<T>> GetLIFOEnumerator() const {
    return BoxLIFOEnumerator();
  }
  /// From the head to the tail, as plain enumeration goes.
  std::shared_ptr<IEnumerableEnumerator<T>> GetFIFOEnumerator() const {
    return BoxFIFOEnumerator();
  }

 private:
  virtual std::shared_ptr<IEnumerableEnumerator<T>> BoxLIFOEnumerator() const = 0;
  virtual std::shared_ptr<IEnumerableEnumerator<T>> BoxFIFOEnumerator() const = 0;
  std::shared_ptr<IEnumerator<T>> BoxEnumerator() const override { return BoxFIFOEnumerator(); }
};

}  // namespace miravo
