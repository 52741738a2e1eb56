#pragma once

#include "hostbridge/location/Location.h"

namespace miravo {

/// The emulator's position of the visitor, in WGS-84, which a debug tool may pin elsewhere.
class StubNativeLocation {
 public:
  void SetLocation(Location location) { _pinnedLocation = location; }
  Location GetLocation() const { return _pinnedLocation; }

 private:
  /// In the park.
  Location _pinnedLocation{22.249176, 114.168285, 0};
};

}  // namespace miravo
