/*
 * Measures the bare cost of a frame over many components that have nothing to do. Each component
 * is updated and also keeps a suspended routine whose condition stays false, so both paths are
 * exercised in every timed frame.
 */
#include "platform/core/loop/Application.h"
#include "platform/core/loop/Waits.h"
#include "platform/scene/SceneObject.h"
#include "support/Figures.h"

namespace miravo {
namespace {

/// Is updated every frame, and has a routine that is polled every frame.
class Idle : public Component {
  void OnStart() override { Wait().Forget(); }
  void OnUpdate() override { benchmark::DoNotOptimize(_isNeeded); }
  // The condition captures the component itself, so the component must outlive the wait.
  Task<> Wait() {
    co_await WaitUntil([this] { return _isNeeded; });
  }

  bool _isNeeded = false;
};

void IdleFrame(benchmark::State& state) {
  const Application application;
  for (int count = 0; count < 1000; ++count) SceneObject::Create("Idle")->AddComponent<Idle>();
  auto& loop = AppWide<FrameLoop>();
  // One frame runs uncounted, to keep first-frame work out of the figure.
  loop.RunFrame(Seconds(1.0 / 60));

  const AllocationCounter counter(state);
  for (auto _ : state) loop.RunFrame(Seconds(1.0 / 60));
}
BENCHMARK(IdleFrame);

const RegisterFigure kFigure({.title = "Allocations in a frame over 1,000 idle components",
                              .benchmark = "IdleFrame",
                              .counter = "allocations",
                              .atMost = 0,
                              .beside = "OneAllocation:allocations"});

}  // namespace
}  // namespace miravo
