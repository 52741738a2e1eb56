/*
 * Answers whether it is before sunrise, after sunset or night by looking up the day's row under
 * its "MM-dd" key and comparing whole minutes since midnight. Night is the union of the two
 * checks, because it spans midnight.
 */
#include "ar/sun/SunConditionService.h"

#include "ar/sun/ParkTime.h"
#include "content/config/ArConfigModels.h"
#include "platform/core/base/Strings.h"

namespace miravo {
namespace {

using namespace std::chrono;

/// Exactly "HH:mm", on a 24-hour clock.
minutes ParseClockTime(std::string_view text) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  // The shape is checked before any number is read, so `ParseNumber` gets two digits and its
  // result can be dereferenced. "7:05" fails on its length, "24:00" on the hour.
  const bool isShaped = text.size() == 5 && text[2] == ':' && isDigit(text[0]) &&
                        isDigit(text[1]) && isDigit(text[3]) && isDigit(text[4]);
  const int hour = isShaped ? *ParseNumber<int>(text.substr(0, 2)) : 0;
  const int minute = isShaped ? *ParseNumber<int>(text.substr(3, 2)) : 0;
  if (!isShaped || hour > 23 || minute > 59) {
    throw FormatError("The sun condition's time \"" + std::string(text) +
                      "\" is not a time of day written HH:mm.");
  }
  return hours(hour) + minutes(minute);
}

}  // namespace

SunConditionService::SunConditionService(Ref<IConfigLoader> configLoader)
    : _configLoader(std::move(configLoader)) {}

Task<> SunConditionService::Load() {
  if (_config) co_return;
  // Assigned only once the loader succeeds, so a failed load leaves `_config` empty and a later
  // call tries again.
  _config = co_await _configLoader->GetAsync<SunConditionConfig>(false);
}

bool SunConditionService::IsBeforeSunrise() const {
  return CheckTimeCondition(SunPositionType::Sunrise, false);
}

bool SunConditionService::IsSunset() const {
  return CheckTimeCondition(SunPositionType::Sunset, true);
}

bool SunConditionService::IsNightTime() const { return IsBeforeSunrise() || IsSunset(); }

bool SunConditionService::CheckTimeCondition(SunPositionType position, bool isAfter) const {
  if (!_config || !_config->Data) return false;
  const DateTime now = _testDateTime.value_or(ParkNow());
  const auto entry = _config->Data->find(FormatDateTime(now, "MM-dd"));
  if (entry == _config->Data->end()) return false;

  // Only the time of day moves with the offset: the day stays the park's own, even when the
  // shift crosses midnight.
  const minutes time = ParseClockTime(FormatDateTime(now - seconds(_config->Offset), "HH:mm"));
  const SunConditionData& day = entry->second;
  const minutes target = ParseClockTime(
      (position == SunPositionType::Sunrise ? day.SunriseTime : day.SunsetTime).value_or(""));
  // Strict on both sides: with an `Offset` of 600 seconds and sunset at 18:30, a park clock of
  // 18:40 gives 18:30 and so false, while 18:41 gives true.
  return isAfter ? time > target : time < target;
}

}  // namespace miravo
