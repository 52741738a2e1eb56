/*
 * Looks at one small deque through its untyped and typed interfaces rather than through its own
 * type. Values travel as `std::any`, so the checks are about which types get through, what an
 * empty value means, and how enumerators and the sync root behave behind a base reference.
 * `_untyped` refers to `_deque` itself, so a change through one shows in the other.
 */
#include "Sequences.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

class DequeInterfacesTest : public testing::Test {
 protected:
  LWRADeque<int> _deque{std::array{10, 20}};
  IUntypedList& _untyped = _deque;
};

TEST_F(DequeInterfacesTest, TheUntypedListForwardsToTheTypedOne) {
  EXPECT_EQ(_untyped.UntypedAdd(30), 2);
  _untyped.UntypedSet(0, 5);
  // This returns without an error and leaves 20 in place: the count below is still 3, with 20 at
  // index 1.
  _untyped.UntypedRemove(20);
  EXPECT_THROW(_untyped.UntypedInsert(0, 1), NotSupportedError);
  EXPECT_THROW(_untyped.UntypedRemoveAt(0), NotSupportedError);

  EXPECT_EQ(_untyped.UntypedCount(), 3);
  EXPECT_EQ(std::any_cast<int>(_untyped.UntypedGet(2)), 30);
  EXPECT_EQ(_untyped.UntypedIndexOf(20), 1);
  EXPECT_TRUE(_untyped.UntypedContains(5));
  EXPECT_TRUE(_untyped.UntypedIsReadOnly());
  EXPECT_FALSE(_untyped.IsFixedSize());

  std::vector<int> array(4);
  // Copying starts at index 1 of the target, so its first element stays 0.
  _untyped.UntypedCopyTo(std::span(array), 1);
  _untyped.UntypedCopyTo({}, 0);
  EXPECT_THAT(array, ElementsAre(0, 5, 20, 30));
}

TEST_F(DequeInterfacesTest, AValueOfAnotherTypeIsNeverFoundOrStored) {
  for (const std::any& value : {std::any(10.0), std::any()}) {
    EXPECT_FALSE(_untyped.UntypedContains(value));
    EXPECT_EQ(_untyped.UntypedIndexOf(value), -1);
    EXPECT_THROW(_untyped.UntypedAdd(value), InvalidCastError);
    EXPECT_THROW(_untyped.UntypedSet(0, value), InvalidCastError);
    // The type is checked before the operation is refused: a value of the right type gets
    // NotSupportedError instead.
    EXPECT_THROW(_untyped.UntypedInsert(0, value), InvalidCastError);
    EXPECT_THROW(_untyped.UntypedRemove(value), InvalidCastError);
  }
  std::vector<float> array(2);
  EXPECT_THROW(_untyped.UntypedCopyTo(std::span(array), 0), InvalidCastError);
  EXPECT_THAT(ItemsOf(_deque), ElementsAre(10, 20));
}

TEST_F(DequeInterfacesTest, NoneIsStoredWhereTheItemsCanBeNone) {
  LWRADeque<Ref<int>> references;
  references.UntypedAdd({});
  EXPECT_EQ(references.Count(), 1);
  EXPECT_FALSE(references.UntypedGet(0).has_value());
  // The empty value is stored and counted, yet a search for it finds nothing.
  EXPECT_FALSE(references.UntypedContains({}));
}

TEST_F(DequeInterfacesTest, EnumeratesFromTheHeadUnlessAskedOtherwise) {
  IDeque<int>& deque = _deque;
  // The qualified name bypasses virtual dispatch and runs the interface's own Add.
  deque.IDeque<int>::Add(CountedOnly<int>({30, 40}));
  EXPECT_THAT(ItemsOf(deque), ElementsAre(10, 20, 30, 40));

  const auto backwards = deque.GetLIFOEnumerator();
  EXPECT_EQ(backwards->GetEnumerator(), backwards);
  EXPECT_THAT(ItemsOf(*backwards), ElementsAre(40, 30, 20, 10));

  // The handle dies with this statement, so the untyped enumerator has to keep itself alive.
  const auto outlivesItsHandle = deque.GetFIFOEnumerator()->GetUntypedEnumerator();
  ASSERT_TRUE(outlivesItsHandle->MoveNext());
  EXPECT_EQ(std::any_cast<int>(outlivesItsHandle->UntypedCurrent()), 10);
}

TEST_F(DequeInterfacesTest, TheSyncRootIsTheBuffer) {
  const LWRADeque<int> copy = _deque;
  EXPECT_EQ(static_cast<const IUntypedCollection&>(copy).SyncRoot(), _untyped.SyncRoot());
  _deque = {};
  // With no buffer to stand for it, two calls give two different roots.
  EXPECT_NE(_untyped.SyncRoot(), _untyped.SyncRoot());
}

}  // namespace
}  // namespace miravo
