#pragma once

#include "content/config/IConfigLoader.h"
#include "hostbridge/location/Location.h"
#include "hostbridge/location/LocationProvider.h"
#include "platform/core/tasks/Task.h"
#include "platform/inject/Service.h"

namespace miravo {

struct AvailableLocationModel;

/// Whether the visitor stands in one of the park areas of the storybook's "appGeneralSetting":
/// within an area's `Range` metres of its centre, the edge included. A storybook that lists no
/// area is played anywhere. A singleton of the storybook scene.
class RangeChecker : public Service<> {
 public:
  /// The radius of the sphere that distances are measured on, in metres.
  static constexpr double EarthRadius = 6376500.0;

  RangeChecker(Ref<IConfigLoader> configLoader, Ref<LocationProvider> locationProvider);

  /// Asks the host where the visitor is only when there are areas to check; fails when the host
  /// cannot say.
  Task<bool> CheckIsInRange();

  /// Metres along a great circle, by the haversine formula; the altitudes do not count.
  static double GetDistance(const Location& a, const Location& b);
  static Location ConvertToLocation(const AvailableLocationModel& area);

 private:
  Ref<IConfigLoader> _configLoader;
  Ref<LocationProvider> _locationProvider;
};

}  // namespace miravo
