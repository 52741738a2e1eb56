/*
 * Runs a frame as a fixed sequence: the clock advances, posted work runs, the stages follow in
 * order, then abandoned routines are dropped and retired objects freed.
 */
#include "platform/core/loop/FrameLoop.h"

#include "platform/core/loop/Waits.h"

namespace miravo {

void FrameLoop::RunFrame(Seconds elapsed) {
  if (_isInFrame) throw InvalidOperationError("A frame cannot be run from inside a frame.");
  _isInFrame = true;
  _mainThread = std::this_thread::get_id();
  _clock.Advance(elapsed);

  RunPosted();
  for (size_t index = 0; index < _stages.size(); ++index) {
    const auto stage = static_cast<Stage>(index);
    if (stage != Stage::FixedUpdate) {
      RunStage(stage);
      continue;
    }
    // Counts steps since the start, so remainders carry over: at 0.05 s two are due, and one runs
    // if one was done before.
    const auto due = static_cast<int64_t>((_clock.Time() + kTimeTolerance) / Clock::kFixedStep);
    for (; _fixedSteps < due; ++_fixedSteps) RunStage(stage);
  }

  AppWide<Routines>().DropAbandoned();
  Lifetime::FreeRetired();
  _isInFrame = false;
}

void FrameLoop::SetPaused(bool isPaused) {
  if (std::exchange(_isPaused, isPaused) != isPaused) OnPause.RaiseAndLogErrors(isPaused);
}

void FrameLoop::Post(std::function<void()> work) {
  const std::scoped_lock lock(_postedMutex);
  _posted.push_back(std::move(work));
}

void FrameLoop::RunPosted() {
  std::vector<std::function<void()>> posted;
  {
    const std::scoped_lock lock(_postedMutex);
    // The list is taken out and run unlocked, so work may post more, which waits for the next
    // frame.
    posted.swap(_posted);
  }
  for (auto& work : posted) LogFailureOf(work);
}

void FrameLoop::RunStage(Stage stage) {
  StageLists& lists = _stages[static_cast<size_t>(stage)];
  // `FrameWait::Begin` alone fills these lists, which makes the cast valid.
  lists.waits.ForEach([](Wait& wait) { static_cast<FrameWait&>(wait).Poll(); });
  lists.handlers.RaiseAndLogErrors();
}

}  // namespace miravo
