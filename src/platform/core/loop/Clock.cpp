/*
 * Keeps two running sums of frame seconds, one raw and one capped and scaled, and reads the
 * calendar from the system's clock until `SetUtcNow` ties it to the raw sum.
 */
#include "platform/core/loop/Clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/core/base/Errors.h"

namespace miravo {
namespace {

DateTime::duration ToCalendar(double seconds) {
  return std::chrono::round<DateTime::duration>(Seconds(seconds));
}

}  // namespace

void Clock::SetTimeScale(float scale) {
  if (std::isnan(scale) || scale < 0 || scale > 100) {
    throw ArgumentOutOfRangeError("The time scale must be between 0 and 100.");
  }
  _timeScale = scale;
}

DateTime Clock::UtcNow() const {
  if (_calendarAtStart) return *_calendarAtStart + ToCalendar(_unscaledTime);
  return std::chrono::floor<DateTime::duration>(std::chrono::system_clock::now());
}

DateTime Clock::LocalNow() const {
  const DateTime utc = UtcNow();
  const std::time_t seconds =
      std::chrono::floor<std::chrono::seconds>(utc).time_since_epoch().count();
  std::tm local{};
  localtime_r(&seconds, &local);
  return utc + std::chrono::seconds(local.tm_gmtoff);
}

// Stores the date at which unscaled time was 0: 12:00:10 set at 10 s gives 12:00:00, so at 15 s
// the calendar reads 12:00:15.
void Clock::SetUtcNow(DateTime now) { _calendarAtStart = now - ToCalendar(_unscaledTime); }

void Clock::Advance(Seconds elapsed) {
  ++_frame;
  _unscaledDelta = std::isfinite(elapsed.count()) ? std::max(elapsed.count(), 0.0) : 0.0;
  _unscaledTime += _unscaledDelta;
  // The cap comes before the scale: a 2 s frame at scale 0.5 adds 1/6 s here.
  _delta = std::min(_unscaledDelta, kLongestFrame) * _timeScale;
  _time += _delta;
}

}  // namespace miravo
