#pragma once

#include <string_view>

#include "hostbridge/location/Location.h"
#include "platform/core/tasks/Task.h"
#include "platform/inject/Service.h"

namespace miravo {

/// The visitor's position, as the host's map knows it.
class LocationProvider : public Service<> {
 public:
  /// In WGS-84. Fails when the host reports an error, and waits for as long as the host does.
  Task<Location> GetLocation();

  /// Reads the host's "latitude,longitude" in BD-09, with "." as the decimal point whatever the
  /// device's region. Throws `InvalidDataError` for "ERROR" and `FormatError` for anything else
  /// that is not two numbers.
  static Location ConvertStringToLocation(std::string_view text);
};

}  // namespace miravo
