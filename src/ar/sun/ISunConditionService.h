#pragma once

#include "platform/core/tasks/Task.h"

namespace miravo {

/// Whether it is night at the park, by the storybook's table of sunrise and sunset per calendar
/// day, at park time. Until the table is loaded, and on a day that it lacks, it is day.
class ISunConditionService {
 public:
  virtual ~ISunConditionService() = default;

  /// Loads the table once. Fails with the loader's error when the storybook has none.
  virtual Task<> Load() = 0;

  // Each throws `FormatError` when the day's time is not written "HH:mm".
  virtual bool IsBeforeSunrise() const = 0;
  /// After the day's sunset.
  virtual bool IsSunset() const = 0;
  virtual bool IsNightTime() const = 0;
};

}  // namespace miravo
