#pragma once

#include "ar/sun/ISunConditionService.h"
#include "gameplay/porta/IPortaCondition.h"
#include "platform/core/json/Fields.h"
#include "platform/inject/Injector.h"

namespace miravo {

/// Holds by day when `DayTime` is set, and by night when `NightTime` is. The sun-condition service
/// comes from the container; without one the condition never holds.
class WeatherConditions : public Object, public IPortaCondition, public IInjectable {
 public:
  bool DayTime = false;
  bool NightTime = false;
  Ref<ISunConditionService> SunConditionService;

  void Inject(const Injector& inject) override { inject.Optional(SunConditionService); }

  Task<bool> IsValid() override;

  MIRAVO_FIELDS(DayTime, NightTime)
};

}  // namespace miravo
