#include <cstdlib>
#include <memory>
#include <new>

#include "support/Figures.h"

namespace {

thread_local int64_t allocations = 0;

}  // namespace

// The array and no-throw forms end up in these.
void* operator new(size_t size) {
  ++allocations;
  if (void* const memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }

namespace miravo {

AllocationCounter::AllocationCounter(benchmark::State& state)
    : _state(state), _before(allocations) {}

AllocationCounter::~AllocationCounter() {
  const auto count = static_cast<double>(allocations - _before);
  _state.counters["allocations"] = benchmark::Counter(count, benchmark::Counter::kAvgIterations);
}

namespace {

/// Shows that the counter counts, beside every figure that reads none: one allocation an
/// iteration.
void OneAllocation(benchmark::State& state) {
  const AllocationCounter counter(state);
  for (auto _ : state) benchmark::DoNotOptimize(std::make_unique<int>(1));
}
BENCHMARK(OneAllocation);

}  // namespace

}  // namespace miravo
