#include <deque>

#include "foundation/collections/deque/LWRADeque.h"
#include "support/Figures.h"

namespace miravo {
namespace {

/// `std::deque` with the same contract: removing from an empty one gives 0.
class StandardDeque {
 public:
  void Add(int item) { _items.push_back(item); }

  int Dequeue() {
    if (_items.empty()) return 0;
    const int item = _items.front();
    _items.pop_front();
    return item;
  }

  int Pop() {
    if (_items.empty()) return 0;
    const int item = _items.back();
    _items.pop_back();
    return item;
  }

 private:
  std::deque<int> _items;
};

enum class End { Head, Tail };

/// Adds a thousand items to a deque that is in use, and removes them at one end. The compiler is
/// kept from carrying either deque in registers from one operation to the next.
template <class Deque, End RemovedAt>
void AddAndRemove(benchmark::State& state) {
  constexpr int kItems = 1000;
  Deque deque;
  benchmark::DoNotOptimize(&deque);
  for (auto _ : state) {
    for (int item = 0; item < kItems; ++item) {
      deque.Add(item);
      benchmark::ClobberMemory();
    }
    for (int item = 0; item < kItems; ++item) {
      benchmark::DoNotOptimize(RemovedAt == End::Head ? deque.Dequeue() : deque.Pop());
    }
  }
}
BENCHMARK(AddAndRemove<LWRADeque<int>, End::Head>)->Name("DequeAsQueue");
BENCHMARK(AddAndRemove<StandardDeque, End::Head>)->Name("StdDequeAsQueue");
BENCHMARK(AddAndRemove<LWRADeque<int>, End::Tail>)->Name("DequeAsStack");
BENCHMARK(AddAndRemove<StandardDeque, End::Tail>)->Name("StdDequeAsStack");

const RegisterFigure kQueue({.title = "Deque: add, and remove at the head, over std::deque",
                             .benchmark = "DequeAsQueue",
                             .baseline = "StdDequeAsQueue",
                             .atMost = 1.5});
const RegisterFigure kStack({.title = "Deque: add, and remove at the tail, over std::deque",
                             .benchmark = "DequeAsStack",
                             .baseline = "StdDequeAsStack",
                             .atMost = 1.5});

}  // namespace
}  // namespace miravo
