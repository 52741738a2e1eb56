/*
 * Builds waits from a stage, a test and a token. Awaiting one links it into its stage's list,
 * where the loop calls `Poll`. Once that finds the wait over, the routine goes on through
 * `await_resume`.
 */
#include "platform/core/loop/Waits.h"

namespace miravo {
namespace {

FrameWait DelayBy(double (Clock::*time)() const, Seconds duration, CancellationToken token) {
  const Clock& clock = AppWide<Clock>();
  // Counted from the call, not from the await: 1 s asked for at 5 s is due at 5.999999.
  const double due = (clock.*time)() + duration.count() - kTimeTolerance;
  return WaitUntil(
      [&clock, time, due, frame = clock.Frame()] {
        // The frame test makes even a zero duration last until a later frame.
        return clock.Frame() > frame && (clock.*time)() >= due;
      },
      std::move(token));
}

}  // namespace

void FrameWait::Begin(Routine& waiting) {
  routine = &waiting;
  AppWide<FrameLoop>()._stages[static_cast<size_t>(_stage)].waits.PushBack(*this);
  waiting.BeginWait();
}

void FrameWait::Poll() {
  routine->ResumeIf([this] {
    try {
      _token.ThrowIfCanceled();
      return !_isOver || _isOver();
    } catch (...) {
      // Kept for `await_resume` to throw, so that the error surfaces inside the routine and not in
      // the loop.
      _error = std::current_exception();
      return true;
    }
  });
}

void FrameWait::await_resume() {
  Unlink();
  if (_error) std::rethrow_exception(_error);
}

FrameWait Yield(Stage stage, CancellationToken token) { return {stage, nullptr, std::move(token)}; }

FrameWait DelayFrames(int count, CancellationToken token) {
  const Clock& clock = AppWide<Clock>();
  return WaitUntil([&clock, due = clock.Frame() + count] { return clock.Frame() >= due; },
                   std::move(token));
}

FrameWait Delay(Seconds duration, CancellationToken token) {
  return DelayBy(&Clock::Time, duration, std::move(token));
}

FrameWait DelayUnscaled(Seconds duration, CancellationToken token) {
  return DelayBy(&Clock::UnscaledTime, duration, std::move(token));
}

FrameWait WaitUntil(std::function<bool()> condition, CancellationToken token) {
  return {Stage::Update, std::move(condition), std::move(token)};
}

}  // namespace miravo
