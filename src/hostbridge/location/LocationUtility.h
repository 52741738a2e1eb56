#pragma once

namespace miravo {

/// Converts between the coordinate systems that maps in China use: WGS-84 (what satellites give),
/// GCJ-02 (shifted by the national standard) and BD-09 (shifted once more by the host's map).
/// Every conversion takes latitude and longitude in degrees and gives them back in that order.
class LocationUtility {
 public:
  static constexpr double PI = 3.141592653589793;
  static constexpr double X_PI = PI * 3000.0 / 180.0;
  /// Krasovsky's ellipsoid, which GCJ-02 uses: semi-major axis and eccentricity squared.
  static constexpr double A = 6378245.0;
  static constexpr double EE = 0.00669342162296594323;
  static constexpr double EarthRadius = 6.371e6;

  static void WGS84ToGCJ02(double wgLat, double wgLng, double& lat, double& lng);
  /// One step back; off by a few metres.
  static void GCJ02ToWGS84(double mgLat, double mgLng, double& lat, double& lng);
  /// By bisection, to within about 1e-6 degrees, in 31 rounds at most.
  static void GCJ02ToWGS84Exact(double mgLat, double mgLng, double& lat, double& lng);
  static void BD09ToGCJ02(double bdLat, double bdLon, double& lat, double& lng);
  static void GCJ02ToBD09(double mgLat, double mgLon, double& lat, double& lng);
  static void WGS84ToBD09(double wgLat, double wgLng, double& lat, double& lng);
  static void BD09ToWGS84(double bdLat, double bdLon, double& lat, double& lng);

  /// Outside the box that the national shift applies in.
  static bool OutOfChina(double lat, double lng);
  /// In metres, along a great circle.
  static double Distance(double latA, double lonA, double latB, double lonB);

  /// The shift of GCJ-02 at a WGS-84 position.
  static void Delta(double lat, double lon, double& dLat, double& dLon);
  static double TransformLat(double x, double y);
  static double TransformLon(double x, double y);
};

}  // namespace miravo
