#pragma once

#include "hostbridge/location/Location.h"
#include "platform/core/loop/AppWide.h"

namespace miravo {

/// The emulator's position of the visitor, in WGS-84. Every record is a view of the one position
/// of the run: what a debug tool pins is what the emulator answers from then on.
class StubNativeLocation {
 public:
  /// In the park.
  static constexpr double kDefaultLat = 22.249176;
  static constexpr double kDefaultLng = 114.168285;

  void SetLocation(Location location) { AppWide<Pinned>().location = location; }
  Location GetLocation() const { return AppWide<Pinned>().location; }

 private:
  struct Pinned {
    Location location{kDefaultLat, kDefaultLng, 0};
  };
};

}  // namespace miravo
