/*
 * A worker thread makes pictures ahead into a short queue, and the frame loop hands over the one
 * due at the end of each frame. `Work` fills the queue and `Deliver` empties it; `_mutex` guards
 * the queue, `_stopping` and `_isDone`, and `_changed` wakes whichever side waits. `Stop` has to
 * come before the next `Start`, even after the pictures ran out.
 */
#include "platform/tracking/camera/ClockedSource.h"

#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"
#include "platform/core/base/Log.h"
#include "platform/core/loop/Clock.h"
#include "platform/core/loop/FrameLoop.h"

namespace miravo::tracking {

ClockedSource::~ClockedSource() { Stop(); }

void ClockedSource::Start(CameraFrames& frames) {
  if (_worker.joinable()) {
    throw InvalidOperationError(Format("The camera {0} is already running.", Description()));
  }
  // No worker exists yet, so the state is reset without the lock.
  Rewind();
  _frames = &frames;
  _startTime = AppWide<Clock>().UnscaledTime();
  _ahead.clear();
  _stopping = false;
  _isDone = false;
  _isRunning = true;
  _worker = std::thread([this] { Work(); });
  AppWide<FrameLoop>().On(Stage::EndOfFrame).Add(&_owner, [this] { Deliver(); });
}

void ClockedSource::Stop() {
  if (!_worker.joinable()) return;
  // Delivery goes first: once a stopped worker has left, `_isDone` may still be false, and
  // `Deliver` would wait for ever on an empty queue.
  AppWide<FrameLoop>().On(Stage::EndOfFrame).RemoveAll(&_owner);
  {
    const std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _changed.notify_all();
  _worker.join();
  _isRunning = false;
}

bool ClockedSource::IsRunning() const { return _isRunning; }

void ClockedSource::Work() {
  for (;;) {
    std::optional<CameraFrame> next;
    try {
      next = Produce();
    } catch (const std::exception& error) {
      Log::Warning(Format("The camera {0} stopped: {1}", Description(), error.what()));
    }
    std::unique_lock lock(_mutex);
    if (!next) _isDone = true;
    if (next) {
      _changed.wait(lock, [&] { return _stopping || _ahead.size() < kAhead; });
      _ahead.push_back(std::move(*next));
    }
    _changed.notify_all();
    if (_stopping || _isDone) return;
  }
}

void ClockedSource::Deliver() {
  // Within a microsecond counts as due, for frame steps that do not add up exactly.
  const double now = AppWide<Clock>().UnscaledTime() - _startTime + 1e-6;
  std::optional<CameraFrame> due;
  {
    std::unique_lock lock(_mutex);
    // Of several pictures due, only the newest is delivered: with 0, 0.033 and 0.067 queued and
    // `now` at 0.05, that is 0.033, and 0.067 stays.
    for (;;) {
      _changed.wait(lock, [&] { return !_ahead.empty() || _isDone; });
      if (_ahead.empty() || _ahead.front().timestamp > now) break;
      due = std::move(_ahead.front());
      _ahead.pop_front();
      _changed.notify_all();
    }
    if (_ahead.empty() && _isDone) _isRunning = false;
  }
  if (due) _frames->Put(ToDeviceFrame(*due));
}

}  // namespace miravo::tracking
