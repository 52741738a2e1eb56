#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/core/lifetime/Object.h"
#include "platform/tracking/camera/ICameraSource.h"

namespace miravo::tracking {

/// A source whose pictures carry times of their own, as a file's do. A worker makes them ahead,
/// and each reaches the mailbox at the end of the frame in which the module's unscaled frame time,
/// counted from `Start`, reaches its time. So a run at fixed steps sees the same picture in the
/// same frame every time, however fast it runs; a frame that comes before the worker has the
/// picture due waits for it.
///
/// `Start` and `Stop` belong to the main thread of a running application.
class ClockedSource : public ICameraSource {
 public:
  ~ClockedSource() override;

  void Start(CameraFrames& frames) final;
  void Stop() final;
  bool IsRunning() const final;

 protected:
  /// The next picture, with its time since the start in `timestamp`, no earlier than the one
  /// before; none when there are no more. Runs on the worker. What it throws is logged once, and
  /// ends the source. A derived class's destructor calls `Stop`, so that this is not running.
  virtual std::optional<CameraFrame> Produce() = 0;
  /// Back to the first picture, before the worker begins.
  virtual void Rewind() = 0;

 private:
  /// The pictures made ahead.
  static constexpr size_t kAhead = 3;

  void Work();
  void Deliver();

  Object _owner;
  CameraFrames* _frames = nullptr;
  double _startTime = 0;
  std::thread _worker;
  mutable std::mutex _mutex;
  std::condition_variable _changed;
  std::deque<CameraFrame> _ahead;
  bool _stopping = false;
  /// Set by the worker when it made its last picture.
  bool _isDone = false;
  std::atomic<bool> _isRunning{false};
};

}  // namespace miravo::tracking
