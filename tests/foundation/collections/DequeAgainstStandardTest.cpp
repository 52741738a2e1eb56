/*
 * Keeps two containers in step: an operation picked at random changes both `_deque` and `_model`,
 * and then everything readable is compared. Helpers draw positions and ranges in two forms at
 * once, one for the deque to resolve and one as a plain offset into the model. Results are worked
 * out from the model, so a helper that touches the deque must make the same change there. The
 * random numbers come from the test parameter, which makes a failing step repeatable.
 */
#include <deque>
#include <list>
#include <random>

#include "Sequences.h"
#include "platform/core/json/Json.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

/// Does random things to a deque and to a `std::deque`, and expects the same of both. The items are
/// long texts, so that the sanitizer sees one that is used after it was moved or freed.
class DequeAgainstStandard : public testing::TestWithParam<int> {
 protected:
  using Item = std::string;
  using Items = std::vector<Item>;
  using Deque = LWRADeque<Item>;

  // `offset` is where `position` lies counted from the head. It may be negative or past the last
  // item.
  struct Place {
    DequePosition position;
    int offset;
  };
  struct Stretch {
    DequeRange range;
    int offset;
    Items items;
  };

  // Both bounds are included. A negative `least` works because the unsigned sum wraps and converts
  // back: remainder 0 in Between(-1, 10) gives -1.
  int Between(int least, int most) { return least + _random() % (most - least + 1); }
  int Size() const { return static_cast<int>(_model.size()); }
  // Only 41 different texts exist, so duplicates turn up and Search has something to find.
  Item NewItem() { return "an item that is not short, " + std::to_string(Between(0, 40)); }

  Items NewItems(int count) {
    Items items(count);
    std::ranges::generate(items, [this] { return NewItem(); });
    return items;
  }

  // Reaches past both ends on purpose. With five items, a count of 7 gives offset 7 from the head
  // or -2 from the end, and a count of 0 from the end gives 5, just after the last item.
  Place AnyPlace() {
    const int count = Between(0, Size() + 2);
    return Between(0, 1) ? Place{count, count}
                         : Place{DequePosition::FromEnd(count), Size() - count};
  }

  Stretch AnyStretch() {
    const Place start = AnyPlace();
    const Place end = AnyPlace();
    // Only the start is raised to 0; the loop bounds the end. With five items, offsets -2 and 3
    // give the items at 0, 1 and 2, while an end before the start gives none.
    Stretch stretch{{start.position, end.position}, std::max(start.offset, 0), {}};
    for (int at = stretch.offset; at < end.offset && at < Size(); ++at) {
      stretch.items.push_back(_model[at]);
    }
    return stretch;
  }

  // A negative count removes nothing and one that is too large removes everything. The removed
  // items stay in head-to-tail order at either end, which is also the order expected of
  // Pop(count).
  Items RemoveFromModel(int count, bool atHead) {
    count = std::clamp(count, 0, Size());
    const auto first = atHead ? _model.begin() : _model.end() - count;
    Items removed(first, first + count);
    _model.erase(first, first + count);
    return removed;
  }

  void AddOne() {
    const Item item = _model.emplace_back(NewItem());
    Between(0, 1) ? _deque.Push(item) : _deque.Enqueue(item);
  }

  void AddMany() {
    Items items = NewItems(Between(0, 6));
    // The sources differ in what they reveal: some know their count, some can only be walked, and
    // one is another deque. The stack is filled backwards because it is read from its top, so
    // items a, b are pushed as b, a and come out as a, b.
    const std::function<void()> ways[] = {
        [&] { _deque.Add(items); },
        [&] { _deque.Add(std::list(items.begin(), items.end())); },
        [&] { _deque.Add(Uncounted(items)); },
        [&] { _deque.Add(Deque(items)); },
        [&] { _deque.Add(CountedOnly(items)); },
        [&] { _deque.Add(Deque(items).GetFIFOEnumerator()); },
        [&] { _deque.Add(std::stack<Item>({items.rbegin(), items.rend()})); },
    };
    ways[Between(0, std::ssize(ways) - 1)]();
    _model.insert(_model.end(), items.begin(), items.end());
  }

  // The source lies in the deque's own slots here, so growing must not lose items that are still
  // to be read. Without the limit of 20, adding the deque to itself would keep doubling it.
  void AddOwnItems() {
    if (Size() > 20) return;
    Items items(_model.begin(), _model.end());
    if (const int way = Between(0, 2); way == 0) {
      _deque.Add(_deque);
    } else if (way == 1) {
      const Stretch stretch = AnyStretch();
      items = stretch.items;
      _deque.Add(_deque[stretch.range]);
    } else {
      // The model goes first because its clamped result tells how many items Dequeue can really
      // deliver.
      items = RemoveFromModel(Between(0, 9), true);
      _deque.Add(_deque.Dequeue(std::ssize(items)));
    }
    _model.insert(_model.end(), items.begin(), items.end());
  }

  void RemoveOne() {
    const bool atHead = Between(0, 1);
    const Items removed = RemoveFromModel(1, atHead);
    // A Try call on an empty deque must overwrite this text with an empty item, so a call that
    // leaves it alone is caught.
    Item item = "stale";
    if (Between(0, 1)) {
      item = atHead ? _deque.Dequeue() : _deque.Pop();
    } else {
      EXPECT_EQ(atHead ? _deque.TryDequeue(item) : _deque.TryPop(item), !removed.empty());
    }
    EXPECT_EQ(item, removed.empty() ? Item() : removed[0]);
  }

  void RemoveMany() {
    // Any number but 0 becomes true, so two removals in three are at the head.
    const bool atHead = Between(0, 2);
    const int count = Between(-1, 10);
    const Items removed = RemoveFromModel(count, atHead);
    if (Between(0, 1)) {
      EXPECT_EQ(ItemsOf(atHead ? _deque.Dequeue(count) : _deque.Pop(count)), removed);
    } else {
      EXPECT_EQ(atHead ? _deque.DequeueAndDiscard(count) : _deque.PopAndDiscard(count),
                std::ssize(removed));
    }
  }

  void ReadAndWriteOne() {
    // Reading outside the items gives an empty item, but writing there throws.
    const auto [position, offset] = AnyPlace();
    const bool isInside = offset >= 0 && offset < Size();
    Item item = "stale";
    EXPECT_EQ(_deque.TryPeek(position, item), isInside);
    EXPECT_EQ(item, isInside ? _model[offset] : Item());
    EXPECT_EQ(_deque[position], item);
    // The assignment inside the call updates the model and hands the same new text to the deque.
    if (isInside) return _deque.Set(position, _model[offset] = NewItem());
    EXPECT_THROW(_deque.Set(position, item), ArgumentOutOfRangeError);
  }

  void ReadRange() {
    auto [range, offset, items] = AnyStretch();
    EXPECT_EQ(ItemsOf(_deque[range]), items);
    std::span<const Item> view;
    // A range that is not in one run must leave the view empty rather than partly filled.
    const bool isOneRun = _deque.TryPeek(range, view);
    EXPECT_EQ(ItemsOf(view), isOneRun ? items : Items());

    Items copies(Between(0, Size() + 1));
    EXPECT_EQ(_deque.CopyTo(range, copies), std::min(std::ssize(items), std::ssize(copies)));
    // Cuts or pads the expectation to the size of the target. Three items copied into five places
    // return 3 and leave the last two empty.
    items.resize(copies.size());
    EXPECT_EQ(copies, items);
  }

  void WriteRange() {
    const Stretch stretch = AnyStretch();
    const int count = std::ssize(stretch.items);
    Items values = NewItems(count);
    if (Between(0, 1)) {
      _deque.Set(stretch.range, values);
    } else {
      const int from = Between(0, Size() - count);
      // The values are taken from the model before the write. Source and target ranges may overlap
      // in the deque, and the result must be as if the source had been copied first.
      values.assign(_model.begin() + from, _model.begin() + from + count);
      _deque.Set(stretch.range, _deque[{from, from + count}]);
    }
    for (int at = 0; at < count; ++at) _model[stretch.offset + at] = values[at];
  }

  void Search() {
    const Item item = NewItem();
    const auto found = std::ranges::find(_model, item);
    EXPECT_EQ(_deque.IndexOf(item), found == _model.end() ? -1 : found - _model.begin());
    EXPECT_EQ(_deque.Contains(item), found != _model.end());
  }

  void Rearrange() {
    // All but the last way leave the items as they are and so do not touch the model. A capacity
    // below the count must not drop items either.
    const std::function<void()> ways[] = {
        [&] { _deque.SetCapacity(Between(-1, Size() + 9)); },
        [&] { _deque.Defragment(); },
        [&] { _deque.CleanUpRemovedReferences(); },
        [&] { _deque.DefragmentAndCleanup(); },
        [&] { _deque = _deque.Clone(); },
        [&] { _deque = Deque(_deque, Between(0, 20)); },
        [&] { _deque = Deque(_model, Between(0, 20)); },
        [&] { _deque = FromJson<Deque>(ToJson(_deque)); },
        [&] { _deque.Clear(), _model.clear(); },
    };
    ways[Between(0, std::ssize(ways) - 1)]();
  }

  void ExpectSame() const {
    EXPECT_EQ(_deque.Count(), Size());
    EXPECT_EQ(_deque.IsEmpty(), _model.empty());
    EXPECT_EQ(_deque.PeekFirst(), _model.empty() ? Item() : _model.front());
    EXPECT_EQ(_deque.PeekLast(), _model.empty() ? Item() : _model.back());
    EXPECT_TRUE(std::ranges::equal(_deque, _model));
    EXPECT_TRUE(std::ranges::equal(_deque.GetLIFOEnumerator(), _model | std::views::reverse));
  }

  void DoAnything() {
    using Self = DequeAgainstStandard;
    // AddOne and RemoveOne are listed twice, which gives each two chances in twelve.
    constexpr void (Self::* kOperations[])() = {
        &Self::AddOne,          &Self::AddOne,     &Self::AddMany,    &Self::AddOwnItems,
        &Self::RemoveOne,       &Self::RemoveOne,  &Self::RemoveMany, &Self::ReadRange,
        &Self::ReadAndWriteOne, &Self::WriteRange, &Self::Search,     &Self::Rearrange};
    (this->*kOperations[Between(0, std::ssize(kOperations) - 1)])();
  }

 private:
  std::mt19937 _random = std::mt19937(GetParam());
  Deque _deque;
  std::deque<Item> _model;
};

TEST_P(DequeAgainstStandard, AgreesAfterEveryOperation) {
  for (int step = 0; step < 10'000; ++step) {
    DoAnything();
    ExpectSame();
    // Stops at the first difference, since later steps would only repeat its effects.
    ASSERT_FALSE(HasFailure()) << "at step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, DequeAgainstStandard, testing::Range(0, 4));

}  // namespace
}  // namespace miravo
