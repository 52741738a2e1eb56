#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/base/DateTime.h"
#include "platform/core/loop/AppWide.h"

namespace miravo {

/// Frame time and calendar time: `AppWide<Clock>()`. Frame time moves only when a frame is run.
class Clock {
 public:
  static constexpr double kFixedStep = 0.02;
  /// A longer frame counts as this long in scaled time, so that a stall skips no animation.
  static constexpr double kLongestFrame = 1.0 / 3;

  /// The number of the current frame, from 1.
  int64_t Frame() const { return _frame; }

  /// Scaled seconds: of the last frame, and since the start.
  float DeltaTime() const { return static_cast<float>(_delta); }
  double Time() const { return _time; }

  float UnscaledDeltaTime() const { return static_cast<float>(_unscaledDelta); }
  double UnscaledTime() const { return _unscaledTime; }

  float TimeScale() const { return _timeScale; }
  /// 0 freezes scaled time. Takes effect with the next frame.
  void SetTimeScale(float scale);

  DateTime UtcNow() const;
  /// In the device's time zone.
  DateTime LocalNow() const;
  /// From here on the calendar follows unscaled frame time instead of the system's clock.
  void SetUtcNow(DateTime now);

  void Advance(Seconds elapsed);

 private:
  int64_t _frame = 0;
  double _delta = 0;
  double _time = 0;
  double _unscaledDelta = 0;
  double _unscaledTime = 0;
  float _timeScale = 1;
  std::optional<DateTime> _calendarAtStart;
};

}  // namespace miravo
