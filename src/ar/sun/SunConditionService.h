#pragma once

#include <optional>

#include "ar/sun/ISunConditionService.h"
#include "content/config/IConfigLoader.h"
#include "platform/core/base/DateTime.h"
#include "platform/inject/Service.h"

namespace miravo {

struct SunConditionConfig;

/// Reads the storybook's "sunCondition" table. The day is the park's calendar day; the time of
/// day, less the table's `Offset`, is compared with that day's sunrise and sunset, both ends
/// excluded.
class SunConditionService : public Service<ISunConditionService> {
 public:
  explicit SunConditionService(Ref<IConfigLoader> configLoader);

  Task<> Load() override;
  bool IsBeforeSunrise() const override;
  bool IsSunset() const override;
  bool IsNightTime() const override;

  /// Park time to use in place of the clock's; none goes back to the clock.
  void SetTestDateTime(std::optional<DateTime> parkTime) { _testDateTime = parkTime; }

 private:
  enum class SunPositionType { Sunrise = 0, Sunset = 1 };

  bool CheckTimeCondition(SunPositionType position, bool isAfter) const;

  Ref<IConfigLoader> _configLoader;
  Ref<SunConditionConfig> _config;
  std::optional<DateTime> _testDateTime;
};

}  // namespace miravo
