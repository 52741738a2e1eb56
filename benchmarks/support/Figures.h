#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace miravo {

/// A figure that the project holds itself to. Define one beside its benchmarks, and the report ends
/// with it. Of a benchmark's repetitions the quickest counts, and of a counter the largest.
struct Figure {
  std::string title;
  std::string benchmark;
  /// The figure is the benchmark's time over this one's, in the same run...
  std::string baseline{};
  /// ...or the value of this counter.
  std::string counter{};
  double atMost = 0;
  /// For a counter, other values of the same run printed beside it, that it stands against,
  /// separated by commas: each "COUNTER" of the same benchmark, or "BENCHMARK:COUNTER".
  std::string beside{};
};

struct RegisterFigure {
  explicit RegisterFigure(Figure figure);
};

/// Sets the counter "allocations" to the number of times, per iteration, that this thread has
/// called `operator new` during the object's life. Create it just before the timed loop.
class AllocationCounter {
 public:
  explicit AllocationCounter(benchmark::State& state);
  ~AllocationCounter();

 private:
  benchmark::State& _state;
  int64_t _before;
};

}  // namespace miravo
