/*
 * Compares the visitor's position with a list of circular areas and answers true at the first that
 * contains it, so overlapping areas do no harm. Without areas it answers before asking for a
 * position.
 */
#include "ar/start/RangeChecker.h"

#include <cmath>

#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "hostbridge/location/LocationProvider.h"

namespace miravo {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

double Square(double value) { return value * value; }

}  // namespace

RangeChecker::RangeChecker(Ref<IConfigLoader> configLoader, Ref<LocationProvider> locationProvider)
    : _configLoader(std::move(configLoader)), _locationProvider(std::move(locationProvider)) {}

Task<bool> RangeChecker::CheckIsInRange() {
  const auto setting = co_await _configLoader->GetAsync<AppGeneralSettingModel>(false);
  if (!setting->AvailableLocations || setting->AvailableLocations->empty()) co_return true;
  const Location here = co_await _locationProvider->GetLocation();
  for (const AvailableLocationModel& area : *setting->AvailableLocations) {
    if (GetDistance(here, ConvertToLocation(area)) <= static_cast<double>(area.Range)) {
      co_return true;
    }
  }
  co_return false;
}

double RangeChecker::GetDistance(const Location& a, const Location& b) {
  const double latA = a.Lat * kRadiansPerDegree;
  const double latB = b.Lat * kRadiansPerDegree;
  const double lngA = a.Lng * kRadiansPerDegree;
  const double lngB = b.Lng * kRadiansPerDegree;
  // Runs from 0 for equal points to 1 for opposite ones. Points 0.001 degrees of latitude apart on
  // one meridian are 0.00001745 radians apart, which gives about 111.3 metres: inside a Range of
  // 112, outside one of 111.
  const double h = Square(std::sin((latB - latA) / 2)) +
                   std::cos(latA) * std::cos(latB) * Square(std::sin((lngB - lngA) / 2));
  return 2 * EarthRadius * std::atan2(std::sqrt(h), std::sqrt(1 - h));
}

// The altitude of 0 is a filler, which GetDistance does not read.
Location RangeChecker::ConvertToLocation(const AvailableLocationModel& area) {
  return Location(area.Lat, area.Long, 0);
}

}  // namespace miravo
