#pragma once

#include <any>
#include <concepts>
#include <ranges>
#include <span>
#include <stack>
#include <string>

#include "foundation/collections/deque/DequeEnumerator.h"
#include "foundation/collections/deque/DequePosition.h"
#include "foundation/collections/deque/IDeque.h"
#include "platform/core/json/Fields.h"

namespace miravo {

/// A range of `T` that is neither a single `T` nor one of our own enumerables.
template <class Items, class T>
concept RangeOf = !std::derived_from<std::remove_cvref_t<Items>, IEnumerable<T>> &&
                  !std::convertible_to<Items, T> && std::ranges::input_range<Items> &&
                  std::convertible_to<std::ranges::range_reference_t<Items>, T>;

/// A double-ended queue over a ring of slots; `IDeque` has the contract of its ends. Position 0 is
/// the oldest item. For one thread at a time.
///
/// **Copies share the slots** and move their own ends, so only one of them should go on changing;
/// `Clone` gives an independent deque. Only the removal of a single item resets its slot: other
/// removed items stay until they are overwritten or cleaned up.
///
/// The class is final, so no call on a deque itself is virtual.
template <std::regular T>
class LWRADeque final : public IDeque<T>, public IUnionList<T> {
 public:
  using FIFOEnumerator = DequeEnumerator<T, DequeOrder::Fifo>;
  using LIFOEnumerator = DequeEnumerator<T, DequeOrder::Lifo>;

  /// The least that growth allocates.
  static constexpr int defaultCapacity = 4;

  /// Has no buffer until it needs one.
  LWRADeque() = default;
  explicit LWRADeque(int capacity) { SetCapacity(capacity); }
  explicit LWRADeque(std::span<const T> items);

  /// `capacity` is used only for a source that knows its count, and only if its items fit.
  template <RangeOf<T> Items>
  explicit LWRADeque(Items&& items, int capacity = 0);
  explicit LWRADeque(const IEnumerable<T>& items, int capacity = 0);
  /// The stack's bottom becomes position 0, so that both pop alike.
  template <class Store>
  explicit LWRADeque(std::stack<T, Store> items, int capacity = 0)
      : LWRADeque(TopDown(std::move(items)) | std::views::reverse, capacity) {}

  LWRADeque(const LWRADeque&) = default;
  LWRADeque& operator=(const LWRADeque&) = default;

  // Count and capacity

  int Count() const override {
    if (_isFull) return Capacity();
    return _tail >= _head ? _tail - _head : _tail - _head + Capacity();
  }
  bool IsEmpty() const { return _head == _tail && !_isFull; }

  int Capacity() const override { return _buffer.size(); }
  /// Exactly `value` slots, but no fewer than there are items. A negative value is ignored.
  void SetCapacity(int value) override;

  /// Keeps the buffer and what is in it.
  void Clear() override { MoveEnds(0, 0); }

  /// Moves items that reach the buffer's end, or fill it, to a buffer of exactly their count, and
  /// rewinds an empty deque. False when the items are in one run short of the end, or there is no
  /// buffer.
  bool Defragment();
  /// Resets every slot that holds no item.
  void CleanUpRemovedReferences();
  void DefragmentAndCleanup() {
    if (!Defragment()) CleanUpRemovedReferences();
  }

  // Adding

  void Add(T item) override;
  void Push(T item) { Add(std::move(item)); }
  void Enqueue(T item) { Add(std::move(item)); }

  /// These size the buffer once if the source knows its count. It may be the deque or a view of it.
  void Add(std::span<const T> items) override;
  void Add(const IEnumerable<T>& items) override;
  template <RangeOf<T> Items>
  void Add(Items&& items);
  /// Takes the stack from its top down.
  template <class Store>
  void Add(std::stack<T, Store> items) {
    AddRun(TopDown(std::move(items)));
  }

  // Removing

  T Pop() override { return IsEmpty() ? T() : TakeLast(); }
  bool TryPop(T& item) override;
  std::span<const T> Pop(int count) override;
  int PopAndDiscard(int count = 1) override;

  T Dequeue() override { return IsEmpty() ? T() : TakeFirst(); }
  bool TryDequeue(T& item) override;
  std::span<const T> Dequeue(int count) override;
  int DequeueAndDiscard(int count = 1) override;

  // Single items. Reading where there is none gives `T()`; writing there throws
  // `ArgumentOutOfRangeError`.

  bool TryPeek(DequePosition position, T& item) const;
  T operator[](DequePosition position) const;
  T operator[](int index) const override { return (*this)[DequePosition(index)]; }
  void Set(DequePosition position, T item);
  void Set(int index, T item) override { Set(DequePosition(index), std::move(item)); }

  T PeekFirst() const override { return (*this)[0]; }
  bool TryPeekFirst(T& item) const override { return TryPeek(0, item); }
  T PeekLast() const override { return (*this)[DequePosition::FromEnd(1)]; }
  bool TryPeekLast(T& item) const override { return TryPeek(DequePosition::FromEnd(1), item); }

  bool Contains(const T& item) const override { return IndexOf(item) >= 0; }
  int IndexOf(const T& item) const override;

  // Ranges, which are cut to the items that there are. Views are good until the deque next changes.

  /// Copies only a range that wraps around the buffer's end.
  SharedSpan<const T> operator[](DequeRange range) const;
  /// Never copies: false for a range that wraps, and for an empty deque.
  bool TryPeek(DequeRange range, std::span<const T>& view) const;
  /// Throws `ArgumentError` unless there are as many values as the range has items.
  void Set(DequeRange range, std::span<const T> values);

  /// These copy as many items as fit, and the first two give that number.
  int CopyTo(DequeRange range, std::span<T> destination) const;
  int CopyTo(std::span<T> destination) const { return CopyTo(DequeRange(), destination); }
  void CopyTo(std::span<T> array, int arrayIndex) const override;

  // The deque as a whole

  FIFOEnumerator GetFIFOEnumerator() const { return {_buffer, _head, Count()}; }
  LIFOEnumerator GetLIFOEnumerator() const { return {_buffer, _head, Count()}; }
  auto begin() const { return EnumeratorIterator<T, FIFOEnumerator>(GetFIFOEnumerator()); }

  /// The same items in a buffer of their own, of exactly their count.
  LWRADeque Clone() const;
  std::any UntypedClone() const { return Clone(); }

  /// Whether both are the same slots with the same ends. Equal items are not enough.
  bool Equals(const LWRADeque& other) const;
  bool Equals(const std::any& other) const;
  bool operator==(const LWRADeque& other) const { return Equals(other); }
  size_t GetHashCode() const;

  /// As in "LWRADeque<Point>[3]".
  std::string ToString() const;

  /// Writes one entry, "buffer": the items in order, or null when there are none.
  void GetObjectData(JsonWriter info) const;
  /// Reads that back. An entry that is not an array counts as null.
  explicit LWRADeque(const JsonReader& info);

 private:
  /// The slots of some items, of which `second` has those after the wrap.
  struct Runs {
    std::span<T> first;
    std::span<T> second;
  };

  static int NextPowerOf2(int64_t value);
  template <class Store>
  static SharedSpan<T> TopDown(std::stack<T, Store> items);

  bool HasBuffer() const { return _buffer.Array() != nullptr; }
  /// The slot that is `steps` after `slot`, at most once around. Dividing would be slower, and
  /// would fail for a buffer of no slots.
  int After(int slot, int steps) const {
    const int beforeWrap = Capacity() - slot;
    return steps < beforeWrap ? slot + steps : steps - beforeWrap;
  }
  /// Moves an end on by one slot, and gives the slot that it was at.
  int Step(int& slot) const {
    const int left = slot++;
    if (slot == Capacity()) [[unlikely]] {
      slot = 0;
    }
    return left;
  }
  /// Null outside the items.
  T* SlotAt(DequePosition position) const;
  Runs RunsAt(int slot, int count) const;
  Runs RunsOf(DequeRange range) const;

  void MoveEnds(int head, int count);
  /// Takes a buffer whose first `count` slots are the items.
  void SetBuffer(const SharedSpan<T>& buffer, int count);
  void Reallocate(int capacity);
  /// Makes room for more items and a spare slot; with `noWrap`, in one run after the tail.
  bool EnsureNewCapacity(int requestedItemCount = 1, bool noWrap = false);
  /// Allocates the first buffer. False when there are no items to put in it.
  bool EnsureNewCapacity(int capacity, int count);
  /// The items in order, from the start of `dest` or of a new array of their count.
  SharedSpan<T> CopyDefraged(const SharedSpan<T>& dest = {}) const;

  T TakeFirst();
  T TakeLast();
  void WriteAt(int slot, std::span<const T> values);
  void AddEach(auto&& items);
  void AddRun(auto&& sizedItems);
  /// These two append to a run after the tail that has room for `count` items.
  void FillRun(auto&& items, int count);
  void FillRunFrom(const IReadOnlyCollection<T>& items, int count);

  // What only the interfaces offer

  void Insert(int, T) override { throw NotSupportedError("A deque grows only at its tail."); }
  void RemoveAt(int) override { throw NotSupportedError("A deque shrinks only at its ends."); }
  bool IsFixedSize() const override { return false; }
  bool IsSynchronized() const override { return false; }
  std::shared_ptr<const void> SyncRoot() const override {
    return (HasBuffer() ? _buffer : SharedSpan<T>(1)).Array();
  }
  std::shared_ptr<IEnumerableEnumerator<T>> BoxFIFOEnumerator() const override {
    return std::make_shared<FIFOEnumerator>(GetFIFOEnumerator());
  }
  std::shared_ptr<IEnumerableEnumerator<T>> BoxLIFOEnumerator() const override {
    return std::make_shared<LIFOEnumerator>(GetLIFOEnumerator());
  }

  /// The slot of the first item, and the one that the next item goes to. They are equal when the
  /// deque is empty or full.
  int _head = 0;
  int _tail = 0;
  bool _isFull = false;
  /// From this count on, one more item needs a larger buffer.
  int _growthCount = 0;
  SharedSpan<T> _buffer;
};

template <class T>
struct Codec<LWRADeque<T>> {
  static void Read(const JsonReader& json, LWRADeque<T>& deque) {
    deque = json.IsNull() ? LWRADeque<T>() : LWRADeque<T>(json);
  }
  static void Write(JsonWriter json, const LWRADeque<T>& deque) { deque.GetObjectData(json); }
};

}  // namespace miravo

#include "foundation/collections/deque/LWRADequeItems.h"
#include "foundation/collections/deque/LWRADequeStorage.h"
