#pragma once

namespace miravo {

/// A position in degrees.
struct Location {
  double Lat = 0;
  double Lng = 0;
  /// Always 0 from the host.
  double Alt = 0;

  Location() = default;
  Location(double lat, double lng, double alt) : Lat(lat), Lng(lng), Alt(alt) {}
};

}  // namespace miravo
