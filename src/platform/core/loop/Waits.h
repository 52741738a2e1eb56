#pragma once

#include <coroutine>
#include <exception>
#include <functional>

#include "platform/core/loop/FrameLoop.h"
#include "platform/core/tasks/Cancellation.h"

namespace miravo {

using namespace std::chrono_literals;

/// Sixty frames of a sixtieth make a second, whatever their sum rounds to.
inline constexpr double kTimeTolerance = 1e-6;

/// A wait that the frame loop tests once each time it reaches a stage, never before. A cancelled
/// token ends it there with `CanceledError`; an error of the test reaches the routine.
class [[nodiscard]] FrameWait : public Wait {
 public:
  FrameWait(Stage stage, std::function<bool()> isOver, CancellationToken token)
      : _stage(stage), _isOver(std::move(isOver)), _token(std::move(token)) {}

  bool await_ready() const { return false; }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> waiting) {
    Begin(waiting.promise());
  }
  void await_resume();

 private:
  friend class FrameLoop;

  void Begin(Routine& waiting);
  void Poll();

  Stage _stage;
  std::function<bool()> _isOver;
  CancellationToken _token;
  std::exception_ptr _error;
};

/// Until the loop next reaches the stage, which may be in this frame.
FrameWait Yield(Stage stage = Stage::Update, CancellationToken token = {});
inline FrameWait EndOfFrame() { return Yield(Stage::EndOfFrame); }
inline FrameWait NextFixedStep() { return Yield(Stage::FixedUpdate); }

/// Until the update of the frame that is `count` frames later.
FrameWait DelayFrames(int count, CancellationToken token = {});
inline FrameWait NextFrame(CancellationToken token = {}) {
  return DelayFrames(1, std::move(token));
}

/// In scaled time, and for at least one frame.
FrameWait Delay(Seconds duration, CancellationToken token = {});
FrameWait DelayUnscaled(Seconds duration, CancellationToken token = {});

/// Tests `condition` in each update, starting with the next. It may capture the routine's locals.
FrameWait WaitUntil(std::function<bool()> condition, CancellationToken token = {});

}  // namespace miravo
