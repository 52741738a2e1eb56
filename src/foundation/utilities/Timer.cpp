/*
 * Adds up frame times while active, and raises the timeout once they reach the limit.
 */
#include "foundation/utilities/Timer.h"

#include "platform/core/loop/Clock.h"

namespace miravo {

Timer::Timer(float timeoutTime, Callback<void()> timeoutCallback) : _timeoutTime(timeoutTime) {
  OnTimeout.Add(std::move(timeoutCallback));
}

void Timer::Start() {
  _isActive = true;
  _timeElapsed = 0;
}

void Timer::Tick() {
  if (!_isActive) return;
  _timeElapsed += AppWide<Clock>().DeltaTime();
  // With a timeout of 1 and frames of 0.4, this holds on the third tick.
  if (_timeElapsed >= _timeoutTime) {
    OnTimeout.Raise();
    _isActive = false;
  }
}

}  // namespace miravo
