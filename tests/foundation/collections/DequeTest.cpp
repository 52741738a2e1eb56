/*
 * Pins down how the ring buffer is sized, when it is replaced, and who shares its slots. Capacity
 * serves as the witness: if it is unchanged the buffer was most likely kept, and an exact fit or a
 * power of two shows which way a new one was made. Copies, views and enumerators all look into the
 * same slots, so writes through one tell whether another shares them. `StartingAt` supplies
 * buffers whose items begin at a chosen slot and may wrap.
 */
#include <list>

#include "Sequences.h"
#include "platform/core/json/Json.h"
#include "support/AppTest.h"

// The order of items is checked against std::deque. These tests are about the buffer.

namespace miravo {
namespace {

using Deque = LWRADeque<int>;

std::vector<int> OneTo(int last) { return ItemsOf(std::views::iota(1, last + 1)); }

/// 1 to `count` in eight slots, from slot `head` on.
Deque StartingAt(int head, int count) {
  // Filling and discarding `head` items moves the start without replacing the buffer.
  // StartingAt(6, 4) puts 1 and 2 in slots 6 and 7, and 3 and 4 in slots 0 and 1. Both arguments
  // must stay below 8, because adding keeps a slot spare and would grow the buffer.
  Deque deque(8);
  deque.Add(OneTo(head));
  deque.DequeueAndDiscard(head);
  deque.Add(OneTo(count));
  return deque;
}

TEST(DequeTest, EachSourceGetsItsSizeOfBuffer) {
  const auto four = OneTo(4);
  const auto five = OneTo(5);
  // A requested capacity is kept if the items fit, as 7 for five items; with 2 the buffer becomes
  // the next power of two, 8. Sources without a count ignore the request of 100 and grow as they
  // are read, so four items end in 8 slots while a counted four fill 4. A clone fits exactly.
  const struct {
    const char* source;
    Deque deque;
    int count;
    int capacity;
  } cases[] = {
      {"nothing", Deque(), 0, 0},
      {"a capacity", Deque(3), 0, 3},
      {"a negative capacity", Deque(-3), 0, 0},
      {"an empty view", Deque(std::span<const int>()), 0, 4},
      {"a view that fills", Deque(std::span(four)), 4, 4},
      {"a view that does not", Deque(std::span(five)), 5, 8},
      {"an array that fills", Deque(four), 4, 4},
      {"an array that fits", Deque(five, 7), 5, 7},
      {"an array that does not fit", Deque(five, 2), 5, 8},
      {"an empty array", Deque(OneTo(0), 3), 0, 3},
      {"a list", Deque(std::list{1, 2}), 2, 4},
      {"a stack", Deque(std::stack<int>({1, 2, 3})), 3, 4},
      {"a collection", Deque(Deque(five), 6), 5, 6},
      {"a read-only collection", Deque(CountedOnly(four)), 4, 4},
      {"a range without a count", Deque(Uncounted(OneTo(3)), 100), 3, 4},
      {"an enumerable without a count", Deque(Deque(four).GetFIFOEnumerator(), 100), 4, 8},
      {"a clone", Deque(OneTo(3)).Clone(), 3, 3},
      {"a saved deque", FromJson<Deque>(R"({"buffer": [1, 2, 3]})"), 3, 3},
  };
  for (const auto& [source, deque, count, capacity] : cases) {
    EXPECT_EQ(ItemsOf(deque), OneTo(count)) << source;
    EXPECT_EQ(deque.Capacity(), capacity) << source;
  }
}

TEST(DequeTest, GrowsByPowersOfTwoAndKeepsASlotSpare) {
  Deque deque;
  std::vector<int> capacities;
  for (const int item : OneTo(8)) {
    deque.Add(item);
    capacities.push_back(deque.Capacity());
  }
  // The fourth item would leave no slot spare in four, so it brings 8, and the eighth brings 16
  // for the same reason.
  EXPECT_THAT(capacities, ElementsAre(4, 4, 4, 8, 8, 8, 8, 16));

  // This range knows its count, and 8 more than INT_MAX does not fit an int. The call must fail
  // before it adds anything.
  EXPECT_THROW(deque.Add(std::views::iota(0, INT_MAX)), std::bad_alloc);
  EXPECT_EQ(deque.Count(), 8);
}

TEST(DequeTest, EachChangeLeavesItsSizeOfBuffer) {
  // A capacity of 8 means that the old buffer was enough. In StartingAt(5, 5) the items lie in
  // slots 5, 6, 7, 0 and 1: Dequeue(3) takes a single run, but Dequeue(4) and Pop(3) cross the
  // wrap and leave an exact buffer of 5. From slot 6, a view of two items may be split over slots
  // 7 and 0, while a collection or a list needs one run and so moves all three items to a buffer
  // of 4.
  const struct {
    const char* change;
    Deque deque;
    void (*apply)(Deque&);
    int capacity;
  } cases[] = {
      {"defragment wrapped", StartingAt(6, 4), [](Deque& d) { EXPECT_TRUE(d.Defragment()); }, 4},
      {"defragment a run", StartingAt(2, 4), [](Deque& d) { EXPECT_FALSE(d.Defragment()); }, 8},
      {"defragment empty", StartingAt(2, 0), [](Deque& d) { EXPECT_TRUE(d.Defragment()); }, 8},
      {"defragment none", Deque(), [](Deque& d) { EXPECT_FALSE(d.Defragment()); }, 0},
      {"dequeue over the wrap", StartingAt(5, 5), [](Deque& d) { d.Dequeue(4); }, 5},
      {"dequeue up to the wrap", StartingAt(5, 5), [](Deque& d) { d.Dequeue(3); }, 8},
      {"pop over the wrap", StartingAt(5, 5), [](Deque& d) { d.Pop(3); }, 5},
      {"pop from the last slot", StartingAt(5, 3), [](Deque& d) { d.Pop(2); }, 8},
      {"shrink below the count", StartingAt(6, 3), [](Deque& d) { d.SetCapacity(2); }, 3},
      {"release", StartingAt(6, 0), [](Deque& d) { d.SetCapacity(0); }, 0},
      {"a negative capacity", StartingAt(6, 3), [](Deque& d) { d.SetCapacity(-1); }, 8},
      {"clear", StartingAt(6, 3), [](Deque& d) { d.Clear(); }, 8},
      {"a view may wrap", StartingAt(6, 1), [](Deque& d) { d.Add(OneTo(2)); }, 8},
      {"a collection may not", StartingAt(6, 1), [](Deque& d) { d.Add(Deque(OneTo(2))); }, 4},
      {"a list may not", StartingAt(6, 1), [](Deque& d) { d.Add(std::list{1, 2}); }, 4},
  };
  // Each case is taken by value because the table is const and `apply` changes its deque.
  for (auto [change, deque, apply, capacity] : cases) {
    SCOPED_TRACE(change);
    apply(deque);
    EXPECT_EQ(deque.Capacity(), capacity);
  }
}

TEST(DequeTest, ABufferOfNoSlotsWorksLikeAnyOther) {
  // Both deques have a buffer with no slots, which is not the same as having none: Defragment
  // returns true here and false for a default deque.
  for (Deque deque : {Deque(4).Clone(), FromJson<Deque>(R"({"buffer": []})")}) {
    EXPECT_EQ(deque.Capacity(), 0);
    EXPECT_EQ(deque.Count(), 0);
    // Nothing is discarded at either end, and the last item of an empty deque reads as 0.
    EXPECT_EQ(deque.PopAndDiscard() + deque.DequeueAndDiscard() + deque.PeekLast(), 0);
    EXPECT_TRUE(deque[DequeRange()].empty());
    deque.CleanUpRemovedReferences();
    EXPECT_TRUE(deque.Defragment());
    deque.Add(1);
    EXPECT_THAT(ItemsOf(deque), ElementsAre(1));
  }
}

TEST(DequeTest, OnlyARangeThatWrapsIsCopied) {
  Deque deque = StartingAt(6, 4);
  std::span<const int> view;
  EXPECT_FALSE(deque.TryPeek(DequeRange(), view));
  EXPECT_FALSE(Deque(4).TryPeek(DequeRange(), view));
  EXPECT_TRUE(deque.TryPeek({0, 2}, view));
  EXPECT_TRUE(deque.TryPeek({2, 4}, view));
  // An end past the last item is cut to the count, so this is the run of 3 and 4, still in the
  // deque's slots.
  const auto shared = deque[{2, 100}];
  const auto copied = deque[DequeRange()];

  // Items 2, 3 and 4 become 7, 8 and 9. The two runs show 8 and 9, while the wrapped range keeps
  // its old numbers because it is a copy.
  deque.Set({1, 4}, std::array{7, 8, 9});
  EXPECT_THAT(ItemsOf(view), ElementsAre(8, 9));
  EXPECT_THAT(ItemsOf(shared), ElementsAre(8, 9));
  EXPECT_THAT(ItemsOf(copied), ElementsAre(1, 2, 3, 4));
}

TEST(DequeTest, BadWritesAreRefusedAndChangeNothing) {
  Deque deque(OneTo(3));
  std::array<int, 2> array{};
  EXPECT_THAT([&] { deque.Set(DequeRange(), array); },
              ThrowsMessage<ArgumentError>("value: Insufficient space in the deque."));
  EXPECT_THAT([&] { deque.Set(3, 0); }, ThrowsMessage<ArgumentOutOfRangeError>(HasSubstr("index")));
  EXPECT_THROW(deque[-1], ArgumentOutOfRangeError);
  EXPECT_THROW(deque.CopyTo(array, 3), ArgumentOutOfRangeError);
  EXPECT_EQ(ItemsOf(deque), OneTo(3));
}

TEST(DequeTest, LetsGoOfSingleItemsAtOnceAndOfTheRestOnDemand) {
  const auto item = std::make_shared<int>();
  // Leaves out the reference that the test itself holds.
  const auto heldBySlots = [&] { return item.use_count() - 1; };
  LWRADeque<std::shared_ptr<int>> deque(std::vector(7, item));

  deque.Pop();
  deque.Dequeue();
  EXPECT_EQ(heldBySlots(), 5);
  // Taking items by count leaves their slots filled, even for a count of one. Two items remain,
  // but five references are still held until the cleanup.
  deque.Pop(1);
  deque.DequeueAndDiscard(2);
  EXPECT_EQ(heldBySlots(), 5);
  deque.DefragmentAndCleanup();
  EXPECT_EQ(heldBySlots(), 2);
  deque.Clear();
  // Clear only forgets the items; the slots let go of them in the next call.
  EXPECT_EQ(heldBySlots(), 2);
  deque.CleanUpRemovedReferences();
  EXPECT_EQ(heldBySlots(), 0);
}

TEST(DequeTest, CopiesShareTheSlotsAndAreEqualUntilAnEndMoves) {
  const Deque deque(OneTo(3));
  Deque copy = deque;
  copy.Set(0, 9);
  EXPECT_EQ(deque[0], 9);
  EXPECT_TRUE(deque == copy);
  EXPECT_EQ(deque.GetHashCode(), copy.GetHashCode());
  EXPECT_TRUE(deque.Equals(std::any(copy)));
  EXPECT_FALSE(deque.Equals(std::any(3)));
  // The clone has the same items in slots of its own, so equality is about the buffer and its
  // ends, not the items.
  EXPECT_FALSE(deque.Equals(deque.UntypedClone()));

  copy.PopAndDiscard();
  EXPECT_FALSE(deque == copy);
  EXPECT_EQ(deque.Count(), 3);
}

TEST(DequeTest, AnEnumeratorKeepsToTheSlotsThatItWasMadeFor) {
  Deque deque(OneTo(2));
  auto enumerator = deque.GetFIFOEnumerator();
  EXPECT_THROW(enumerator.Current(), InvalidOperationError);
  // Written to the slots that the enumerator reads, so it shows. The next Add needs a larger
  // buffer, and the 8 then goes where the enumerator does not look. It also keeps its count of
  // two.
  deque.Set(0, 7);
  deque.Add(OneTo(20));
  deque.Set(1, 8);

  EXPECT_THAT(ItemsOf(enumerator), ElementsAre(7, 2));
  EXPECT_FALSE(enumerator.MoveNext());
  EXPECT_THROW(enumerator.Current(), InvalidOperationError);
  EXPECT_THROW(enumerator.Reset(), NotSupportedError);
}

namespace geometry {
struct Point {
  bool operator==(const Point&) const = default;
};
}  // namespace geometry

TEST(DequeTest, ItsTextAndItsSavedForm) {
  // The type name is written without its namespace, followed by the count.
  EXPECT_EQ(LWRADeque<geometry::Point>(std::vector<geometry::Point>(2)).ToString(),
            "LWRADeque<Point>[2]");
  // The saved items start at the head, with the wrap straightened and the unused slots left out.
  EXPECT_EQ(ToJson(StartingAt(6, 3)), R"({"buffer":[1,2,3]})");
  EXPECT_EQ(ToJson(Deque(4)), R"({"buffer":null})");

  // Null and a value that is not an array both load as a deque without a buffer, but a missing
  // member or an item of the wrong kind is an error.
  for (const char* none : {R"({"buffer": null})", R"({"buffer": "text"})"}) {
    EXPECT_TRUE(FromJson<Deque>(none) == Deque()) << none;
  }
  for (const char* corrupt : {"{}", R"({"buffer": [1, {}]})"}) {
    EXPECT_THROW(FromJson<Deque>(corrupt), JsonError) << corrupt;
  }
}

}  // namespace
}  // namespace miravo
