#pragma once

#include <ranges>
#include <vector>

#include "foundation/collections/deque/LWRADeque.h"

namespace miravo {

template <class Range>
auto ItemsOf(Range&& range) {
  std::vector<std::ranges::range_value_t<Range>> items;
  for (auto&& item : range) items.push_back(item);
  return items;
}

/// The same items, as a range that does not know its count.
inline auto Uncounted(const auto& items) {
  return items | std::views::filter([](const auto&) { return true; });
}

/// Knows its count, but cannot copy itself to an array.
template <class T>
class CountedOnly : public IReadOnlyCollection<T>, public IUnionEnumerable<T> {
 public:
  explicit CountedOnly(const std::vector<T>& items) : _items(items) {}
  int Count() const override { return _items.Count(); }

 private:
  std::shared_ptr<IEnumerator<T>> BoxEnumerator() const override { return _items.GetEnumerator(); }

  LWRADeque<T> _items;
};

}  // namespace miravo
