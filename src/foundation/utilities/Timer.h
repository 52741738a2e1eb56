#pragma once

#include "platform/core/tasks/Event.h"

namespace miravo {

/// A one-shot timeout in scaled seconds, which counts only the frames in which its owner ticks it.
class Timer {
 public:
  /// The timer is inactive until it is started.
  Timer(float timeoutTime, Callback<void()> timeoutCallback);

  void Start();
  void Restart() { Start(); }

  /// Neither changes the time counted, so a timer that is resumed after it fired fires again.
  void Pause() { _isActive = false; }
  void Resume() { _isActive = true; }

  /// Call once a frame. The timer stops *after* its callback, which therefore cannot restart it.
  void Tick();

 private:
  Event<> OnTimeout;
  float _timeoutTime;
  float _timeElapsed = 0;
  bool _isActive = false;
};

}  // namespace miravo
