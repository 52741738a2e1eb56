/*
 * Treats the buffer as a ring: the items run from slot _head to just before _tail and may wrap
 * from the last slot to slot 0, so they form at most two runs. Additions first make room, then
 * write from _tail on, and bulk ones move the ends last. Removing by count moves the ends alone
 * and leaves the items in their slots, which is how a span of them can be returned. Such spans
 * point into the buffer, so a later addition can overwrite what they show.
 */
#pragma once

// The members of `LWRADeque` that add, remove, read and write its items.

#include <algorithm>
#include <utility>

#include "foundation/collections/deque/LWRADeque.h"
#include "platform/core/base/Format.h"

namespace miravo {

// Null stands for a position outside the items and leaves the answer to the caller: the readers
// give T(), Set throws.
template <std::regular T>
T* LWRADeque<T>::SlotAt(DequePosition position) const {
  const int offset = position.Offset(Count());
  return offset >= 0 && offset < Count() ? &_buffer[After(_head, offset)] : nullptr;
}

template <std::regular T>
auto LWRADeque<T>::RunsAt(int slot, int count) const -> Runs {
  // With 8 slots, slot 6 and count 5, beforeWrap is 2: the runs are slots 6 to 7 and 0 to 2. An
  // empty second run means that nothing wraps, which several callers test for.
  const int beforeWrap = std::min(count, Capacity() - slot);
  return {_buffer.Span(slot, beforeWrap), _buffer.Span(0, count - beforeWrap)};
}

template <std::regular T>
auto LWRADeque<T>::RunsOf(DequeRange range) const -> Runs {
  const auto [offset, count] = range.Clamp(Count());
  return RunsAt(After(_head, offset), count);
}

// Adding

template <std::regular T>
void LWRADeque<T>::Add(T item) {
  // Growing before the last free slot is used means that adding one item never makes the deque
  // full.
  if (Count() >= _growthCount) [[unlikely]] {
    EnsureNewCapacity();
  }
  _buffer[Step(_tail)] = std::move(item);
}

template <std::regular T>
void LWRADeque<T>::Add(std::span<const T> items) {
  if (items.empty()) return;
  // Growth may release the buffer that these items lie in, and the write may land on them. The
  // copy has its own array, so the second call goes past this line.
  if (_buffer.Overlaps(items)) return Add(SharedSpan<T>::CopyOf(items));
  const int count = std::ssize(items);
  // The free slots may wrap, as WriteAt splits the items over both runs. Read _tail and _head only
  // after this call, which may move the items to slot 0.
  EnsureNewCapacity(count, false);
  WriteAt(_tail, items);
  MoveEnds(_head, Count() + count);
}

template <std::regular T>
void LWRADeque<T>::Add(const IEnumerable<T>& items) {
  const auto* const counted = dynamic_cast<const IReadOnlyCollection<T>*>(&items);
  if (!counted) return AddEach(items);
  const int count = counted->Count();
  if (count <= 0) return;

  // An ICollection writes itself through CopyTo, which needs one unbroken run of slots. Other
  // counted items go in one by one, which copes with a wrap.
  const bool copiesItself = dynamic_cast<const ICollection<T>*>(counted) != nullptr;
  EnsureNewCapacity(count, copiesItself);
  copiesItself ? FillRunFrom(*counted, count) : AddEach(items);
}

template <std::regular T>
template <RangeOf<T> Items>
void LWRADeque<T>::Add(Items&& items) {
  if constexpr (std::convertible_to<Items&, std::span<const T>>) {
    Add(std::span<const T>(items));
  } else if constexpr (std::ranges::sized_range<Items>) {
    AddRun(items);
  } else {
    AddEach(items);
  }
}

template <std::regular T>
void LWRADeque<T>::AddEach(auto&& items) {
  for (T item : items) Add(std::move(item));
}

template <std::regular T>
void LWRADeque<T>::AddRun(auto&& sizedItems) {
  const int count = std::ranges::ssize(sizedItems);
  if (count == 0) return;
  // FillRun does not wrap, so the free run after _tail must hold the whole count.
  EnsureNewCapacity(count, true);
  FillRun(sizedItems, count);
}

template <std::regular T>
void LWRADeque<T>::FillRun(auto&& items, int count) {
  int copied = 0;
  // Stops at whichever end comes first, so a range that yields more or fewer items than its stated
  // size does no harm. The ends move after the loop, so a throwing iterator leaves the count as it
  // was.
  for (auto item = std::ranges::begin(items); copied < count && item != std::ranges::end(items);
       ++item) {
    _buffer[_tail + copied++] = *item;
  }
  MoveEnds(_head, Count() + copied);
}

template <std::regular T>
void LWRADeque<T>::FillRunFrom(const IReadOnlyCollection<T>& items, int count) {
  const auto* const collection = dynamic_cast<const ICollection<T>*>(&items);
  if (!collection) return FillRun(items, count);
  collection->CopyTo(_buffer.Span(_tail, count), 0);
  MoveEnds(_head, Count() + count);
}

// Takes the stack by value because reading it means popping it. Pushing 1, 2, 3 gives 3, 2, 1.
template <std::regular T>
template <class Store>
SharedSpan<T> LWRADeque<T>::TopDown(std::stack<T, Store> items) {
  SharedSpan<T> array(std::ssize(items));
  for (T& slot : array) {
    slot = std::move(items.top());
    items.pop();
  }
  return array;
}

// Removing

template <std::regular T>
T LWRADeque<T>::TakeFirst() {
  _isFull = false;
  // Leaves T() behind so that the buffer does not hold on to the item. The caller must know that
  // there is one, here and in TakeLast.
  return std::exchange(_buffer[Step(_head)], T());
}

template <std::regular T>
T LWRADeque<T>::TakeLast() {
  _isFull = false;
  // A _tail of 0 means that the last item is in the last slot: with 8 slots, _tail becomes 7.
  _tail = (_tail == 0 ? Capacity() : _tail) - 1;
  return std::exchange(_buffer[_tail], T());
}

template <std::regular T>
bool LWRADeque<T>::TryPop(T& item) {
  // Asked before Pop, which may take the only item.
  const bool hasItem = !IsEmpty();
  item = Pop();
  return hasItem;
}

template <std::regular T>
bool LWRADeque<T>::TryDequeue(T& item) {
  const bool hasItem = !IsEmpty();
  item = Dequeue();
  return hasItem;
}

template <std::regular T>
std::span<const T> LWRADeque<T>::Pop(int count) {
  count = std::clamp(count, 0, Count());
  // The result must be one run. With 8 slots and items in 6, 7, 0 and 1, Pop(3) wraps, so the
  // items move to slots 0 to 3; _tail then drops to 1, where the removed three start. They keep
  // the deque's order, last item last.
  if (!RunsOf({.start = DequePosition::FromEnd(count)}).second.empty()) Defragment();
  PopAndDiscard(count);
  return _buffer.Span(_tail, count);
}

template <std::regular T>
std::span<const T> LWRADeque<T>::Dequeue(int count) {
  count = std::clamp(count, 0, Count());
  if (!RunsOf({.end = count}).second.empty()) Defragment();
  // Taken before _head moves past these items.
  const auto removed = _buffer.Span(_head, count);
  DequeueAndDiscard(count);
  return removed;
}

template <std::regular T>
int LWRADeque<T>::PopAndDiscard(int count) {
  count = std::clamp(count, 0, Count());
  MoveEnds(_head, Count() - count);
  return count;
}

template <std::regular T>
int LWRADeque<T>::DequeueAndDiscard(int count) {
  count = std::clamp(count, 0, Count());
  MoveEnds(After(_head, count), Count() - count);
  return count;
}

// Single items

template <std::regular T>
bool LWRADeque<T>::TryPeek(DequePosition position, T& item) const {
  const T* const slot = SlotAt(position);
  item = slot ? *slot : T();
  return slot != nullptr;
}

template <std::regular T>
T LWRADeque<T>::operator[](DequePosition position) const {
  const T* const slot = SlotAt(position);
  return slot ? *slot : T();
}

template <std::regular T>
void LWRADeque<T>::Set(DequePosition position, T item) {
  T* const slot = SlotAt(position);
  if (!slot) {
    throw ArgumentOutOfRangeError(
        Format("index: {0} is outside the deque's {1} items.", position.Offset(Count()), Count()));
  }
  *slot = std::move(item);
}

template <std::regular T>
int LWRADeque<T>::IndexOf(const T& item) const {
  // Gives a position counted from the first item, not a slot. Of duplicates, the one nearest the
  // head wins.
  for (int position = 0, count = Count(); position < count; ++position) {
    if (_buffer[After(_head, position)] == item) return position;
  }
  return -1;
}

// Ranges

template <std::regular T>
SharedSpan<const T> LWRADeque<T>::operator[](DequeRange range) const {
  const auto [offset, count] = range.Clamp(Count());
  // One run is shared with the buffer, so later writes to those slots show in the result. A
  // wrapped range has to be joined in a new array and is a snapshot.
  if (RunsOf(range).second.empty()) return _buffer.ReadOnlySlice(After(_head, offset), count);
  const SharedSpan<T> joined(count);
  CopyTo(range, joined);
  return joined.ReadOnlySlice(0, count);
}

template <std::regular T>
bool LWRADeque<T>::TryPeek(DequeRange range, std::span<const T>& view) const {
  const auto [first, second] = RunsOf(range);
  // Never copies, so a wrapped range fails, as does any range of an empty deque. An empty range of
  // a deque with items succeeds.
  const bool isOneRun = !IsEmpty() && second.empty();
  view = isOneRun ? first : std::span<T>();
  return isOneRun;
}

template <std::regular T>
void LWRADeque<T>::Set(DequeRange range, std::span<const T> values) {
  const auto [offset, count] = range.Clamp(Count());
  if (std::ssize(values) != count) throw ArgumentError("value: Insufficient space in the deque.");
  // Writing the first run could otherwise overwrite values that are still to be read.
  if (_buffer.Overlaps(values)) return Set(range, SharedSpan<T>::CopyOf(values));
  WriteAt(After(_head, offset), values);
}

template <std::regular T>
void LWRADeque<T>::WriteAt(int slot, std::span<const T> values) {
  const auto [first, second] = RunsAt(slot, std::ssize(values));
  std::ranges::copy(values.first(first.size()), first.begin());
  std::ranges::copy(values.last(second.size()), second.begin());
}

template <std::regular T>
int LWRADeque<T>::CopyTo(DequeRange range, std::span<T> destination) const {
  const auto [offset, available] = range.Clamp(Count());
  // Copies only what fits: 5 items into 3 places copies the first 3 and returns 3.
  const int count = std::min<int64_t>(available, std::ssize(destination));
  const auto [first, second] = RunsAt(After(_head, offset), count);
  std::ranges::copy(second, std::ranges::copy(first, destination.begin()).out);
  return count;
}

template <std::regular T>
void LWRADeque<T>::CopyTo(std::span<T> array, int arrayIndex) const {
  // An index equal to the size is allowed and copies nothing.
  if (arrayIndex < 0 || arrayIndex > std::ssize(array)) {
    throw ArgumentOutOfRangeError(Format("arrayIndex: {0} is outside the array.", arrayIndex));
  }
  CopyTo(array.subspan(arrayIndex));
}

}  // namespace miravo
