/*
 * Awaits the sun service's load before asking it about night, then returns the switch for that
 * half of the day.
 */
#include "gameplay/porta/WeatherConditions.h"

namespace miravo {

Task<bool> WeatherConditions::IsValid() {
  if (!SunConditionService) co_return false;
  co_await SunConditionService->Load();
  co_return SunConditionService->IsNightTime() ? NightTime : DayTime;
}

}  // namespace miravo
