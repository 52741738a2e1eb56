/*
 * Keeps the buffer, the ends and the growth limit in step. Each change of buffer here ends in
 * SetBuffer, which expects the items from slot 0 on and resets the rest to match. Reallocate lays
 * the items out in order first, so growing, trimming and defragmenting are one operation with
 * different sizes. Most constructors size the buffer and then fill it with the methods that
 * additions use. Equality and hash go by the array and the ends, not by the items.
 */
#pragma once

// The members of `LWRADeque` that make, size, compare and save its buffer.

#include <algorithm>
#include <bit>
#include <new>

#include "foundation/collections/deque/LWRADeque.h"
#include "platform/core/base/Format.h"

namespace miravo {

template <std::regular T>
LWRADeque<T>::LWRADeque(std::span<const T> items) {
  // A count that is itself a large enough power of two leaves no spare slot: the deque starts
  // full, and the next Add grows it.
  SetCapacity(NextPowerOf2(std::max<int64_t>(defaultCapacity, std::ssize(items))));
  FillRun(items, std::ssize(items));
}

template <std::regular T>
template <RangeOf<T> Items>
LWRADeque<T>::LWRADeque(Items&& items, int capacity) {
  if constexpr (std::ranges::sized_range<Items>) {
    const int count = std::ranges::ssize(items);
    if (EnsureNewCapacity(capacity, count)) FillRun(items, count);
  } else {
    AddEach(items);
  }
}

template <std::regular T>
LWRADeque<T>::LWRADeque(const IEnumerable<T>& items, int capacity) {
  if (const auto* const counted = dynamic_cast<const IReadOnlyCollection<T>*>(&items)) {
    const int count = counted->Count();
    if (EnsureNewCapacity(capacity, count)) FillRunFrom(*counted, count);
  } else {
    AddEach(items);
  }
}

template <std::regular T>
LWRADeque<T> LWRADeque<T>::Clone() const {
  LWRADeque clone;
  if (HasBuffer()) clone.SetBuffer(CopyDefraged(), Count());
  return clone;
}

template <std::regular T>
int LWRADeque<T>::NextPowerOf2(int64_t value) {
  // 1 << 30 is the largest power of two that an int holds, so larger values must be stopped before
  // the cast. 17 gives 32, and 16 stays 16.
  if (value > 1 << 30) throw std::bad_array_new_length();
  return static_cast<int>(std::bit_ceil(static_cast<uint32_t>(value)));
}

template <std::regular T>
void LWRADeque<T>::MoveEnds(int head, int count) {
  _head = head;
  _tail = After(head, count);
  // _head equals _tail both when empty and when full, and this flag tells the two apart. Without
  // the test for count > 0, a deque with no slots would pass as full.
  _isFull = count > 0 && count == Capacity();
}

template <std::regular T>
void LWRADeque<T>::SetBuffer(const SharedSpan<T>& buffer, int count) {
  _buffer = buffer;
  // Growth wants a power of two with a slot to spare, so slots beyond a power of two do not count.
  _growthCount = Capacity() < defaultCapacity ? 0 : std::bit_floor<uint32_t>(Capacity()) - 1;
  MoveEnds(0, count);
}

template <std::regular T>
void LWRADeque<T>::Reallocate(int capacity) {
  // The capacity must be at least Count(), since CopyTo drops what does not fit. Both arguments
  // are worked out while the old ends still hold.
  SetBuffer(capacity > 0 ? CopyDefraged(SharedSpan<T>(capacity)) : SharedSpan<T>(), Count());
}

template <std::regular T>
bool LWRADeque<T>::EnsureNewCapacity(int requestedItemCount, bool noWrap) {
  const int64_t withSpare = int64_t{requestedItemCount} + Count() + 1;
  const int needed = NextPowerOf2(std::max<int64_t>(defaultCapacity, withSpare));
  // Counts only the free slots in a row from _tail. With 16 slots, _head 4 and _tail 10 it is 6,
  // though 10 are free, so 7 items with noWrap cause a reallocation. Where the ends meet it is 0,
  // even for an empty deque.
  const int freeRun = (_head < _tail ? Capacity() : _head) - _tail;
  if (Capacity() >= needed && (!noWrap || requestedItemCount <= freeRun)) return false;
  Reallocate(needed);
  return true;
}

template <std::regular T>
bool LWRADeque<T>::EnsureNewCapacity(int capacity, int count) {
  if (count > 0) capacity = std::max(defaultCapacity, capacity);
  // A capacity that suffices is used as it is, without rounding. One below the count is replaced:
  // 20 items get 32 slots.
  SetCapacity(count > 0 && capacity < count ? NextPowerOf2(count) : capacity);
  return count > 0;
}

template <std::regular T>
SharedSpan<T> LWRADeque<T>::CopyDefraged(const SharedSpan<T>& dest) const {
  // Tests for an array rather than a size, so a given destination is filled and shared, and no
  // destination means a new array of exactly Count() items.
  SharedSpan<T> array = dest.Array() ? dest : SharedSpan<T>(Count());
  CopyTo(array);
  return array;
}

template <std::regular T>
void LWRADeque<T>::SetCapacity(int value) {
  // Never cuts off items: a value below the count trims to the count. A negative value changes
  // nothing.
  const int capacity = std::max(Count(), value);
  if (value >= 0 && capacity != Capacity()) Reallocate(capacity);
}

template <std::regular T>
bool LWRADeque<T>::Defragment() {
  if (!HasBuffer() || _head < _tail) return false;
  // Trims the buffer to the count, so a deque with items is full afterwards.
  IsEmpty() ? Clear() : Reallocate(Count());
  return true;
}

template <std::regular T>
void LWRADeque<T>::CleanUpRemovedReferences() {
  // The free slots start at _tail and may wrap too. Clearing them also clears the items seen
  // through spans from Pop(count) and Dequeue(count).
  const auto [first, second] = RunsAt(_tail, Capacity() - Count());
  std::ranges::fill(first, T());
  std::ranges::fill(second, T());
}

template <std::regular T>
bool LWRADeque<T>::Equals(const LWRADeque& other) const {
  // Deques with equal items in different arrays are not equal.
  return _buffer.Array() == other._buffer.Array() && _head == other._head && _tail == other._tail &&
         _isFull == other._isFull;
}

template <std::regular T>
bool LWRADeque<T>::Equals(const std::any& other) const {
  const auto* const deque = std::any_cast<LWRADeque>(&other);
  return deque && Equals(*deque);
}

template <std::regular T>
size_t LWRADeque<T>::GetHashCode() const {
  constexpr size_t kPrime = 1'000'003;
  size_t hash = std::hash<const void*>()(_buffer.begin());
  // Uses the same four parts as Equals, so equal deques hash alike. The hash changes when an end
  // moves.
  for (const int part : {_head, _tail, int{_isFull}}) hash = hash * kPrime + part;
  return hash;
}

template <std::regular T>
std::string LWRADeque<T>::ToString() const {
  std::string name = TypeName<T>();
  // Looks for the last colon before any template arguments, so a::B<c::D> becomes B<c::D>.
  const size_t qualifier = name.rfind(':', name.find('<'));
  if (qualifier != std::string::npos) name.erase(0, qualifier + 1);
  return Format("{0}<{1}>[{2}]", "LWRADeque", name, Count());
}

template <std::regular T>
void LWRADeque<T>::GetObjectData(JsonWriter info) const {
  info.BeginObject();
  const JsonWriter entry = info.AddMember("buffer");
  // The entry gets no array, and the reading constructor takes an entry that is not an array for
  // an empty deque.
  if (IsEmpty()) return;
  entry.BeginArray();
  for (const T& item : *this) Codec<T>::Write(entry.AddItem(), item);
}

template <std::regular T>
LWRADeque<T>::LWRADeque(const JsonReader& info) {
  const auto entry = info.Member("buffer");
  if (!entry) info.Fail("a deque needs the entry \"buffer\"");
  if (!entry->IsArray()) return;
  const SharedSpan<T> items(entry->ItemCount());
  for (int index = 0; index < items.size(); ++index) {
    Codec<T>::Read(entry->Item(index), items[index]);
  }
  // The array holds exactly the items read, so the deque starts full unless there are none.
  SetBuffer(items, items.size());
}

}  // namespace miravo
