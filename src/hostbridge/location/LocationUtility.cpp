/*
 * Shifts positions between WGS-84, GCJ-02 and BD-09 and measures distances, as plain arithmetic
 * without state. GCJ-02 is the middle step: the conversions between WGS-84 and BD-09 chain two
 * others through it. `Delta` supplies the national shift, which the forward conversion adds and
 * the inverses subtract or search for. Inputs are taken by value, so a caller may pass the same
 * variables for input and result.
 */
#include "hostbridge/location/LocationUtility.h"

#include <algorithm>
#include <cmath>

namespace miravo {

bool LocationUtility::OutOfChina(double lat, double lng) {
  // A plain rectangle whose edges count as inside, so neighbouring places within it are shifted
  // too: Seoul, near 37.6, 127.0, is inside.
  return lng < 72.004 || lng > 137.8347 || lat < 0.8293 || lat > 55.8271;
}

// Takes degrees east of 105 and north of 35 and gives metres northward. At x = 0, y = 0 every sine
// and root vanishes, which leaves -100.
double LocationUtility::TransformLat(double x, double y) {
  double result =
      -100.0 + 2.0 * x + 3.0 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * std::sqrt(std::abs(x));
  result += (20.0 * std::sin(6.0 * x * PI) + 20.0 * std::sin(2.0 * x * PI)) * 2.0 / 3.0;
  result += (20.0 * std::sin(y * PI) + 40.0 * std::sin(y / 3.0 * PI)) * 2.0 / 3.0;
  result += (160.0 * std::sin(y / 12.0 * PI) + 320.0 * std::sin(y * PI / 30.0)) * 2.0 / 3.0;
  return result;
}

// Metres eastward for the same offsets, 300 at x = 0, y = 0. Here the sines depend on x alone.
double LocationUtility::TransformLon(double x, double y) {
  double result = 300.0 + x + 2.0 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * std::sqrt(std::abs(x));
  result += (20.0 * std::sin(6.0 * x * PI) + 20.0 * std::sin(2.0 * x * PI)) * 2.0 / 3.0;
  result += (20.0 * std::sin(x * PI) + 40.0 * std::sin(x / 3.0 * PI)) * 2.0 / 3.0;
  result += (150.0 * std::sin(x / 12.0 * PI) + 300.0 * std::sin(x / 30.0 * PI)) * 2.0 / 3.0;
  return result;
}

// Does not check the box itself; both callers do so first.
void LocationUtility::Delta(double lat, double lon, double& dLat, double& dLon) {
  dLat = TransformLat(lon - 105.0, lat - 35.0);
  dLon = TransformLon(lon - 105.0, lat - 35.0);
  const double radLat = lat / 180.0 * PI;
  // Both radii of curvature build on this term: along the meridian A * (1 - EE) / magic^1.5,
  // across it A / sqrt(magic).
  const double magic = 1 - EE * std::sin(radLat) * std::sin(radLat);
  const double sqrtMagic = std::sqrt(magic);
  // Divides metres by the length of a degree. At latitude 35, longitude 105, -100 m becomes about
  // -0.0009 degrees, and 300 m about 0.0033, where the cosine accounts for the shorter circle of
  // latitude.
  dLat = dLat * 180.0 / ((A * (1 - EE) / (magic * sqrtMagic)) * PI);
  dLon = dLon * 180.0 / ((A / sqrtMagic) * std::cos(radLat) * PI);
}

void LocationUtility::WGS84ToGCJ02(double wgLat, double wgLng, double& lat, double& lng) {
  if (OutOfChina(wgLat, wgLng)) {
    lat = wgLat, lng = wgLng;
    return;
  }
  double dLat = 0;
  double dLon = 0;
  Delta(wgLat, wgLng, dLat, dLon);
  lat = wgLat + dLat, lng = wgLng + dLon;
}

void LocationUtility::GCJ02ToWGS84(double mgLat, double mgLng, double& lat, double& lng) {
  if (OutOfChina(mgLat, mgLng)) {
    lat = mgLat, lng = mgLng;
    return;
  }
  double dLat = 0;
  double dLon = 0;
  // The shift is taken at the shifted position because the original is unknown. It changes little
  // over that distance, which leaves the small error.
  Delta(mgLat, mgLng, dLat, dLon);
  lat = mgLat - dLat, lng = mgLng - dLon;
}

// Bisects both axes at once and needs the true position to lie within 0.01 degrees of the input on
// each.
void LocationUtility::GCJ02ToWGS84Exact(double mgLat, double mgLng, double& lat, double& lng) {
  constexpr double kThreshold = 0.000001;
  constexpr int kMostRounds = 31;
  double mLat = mgLat - 0.01;
  double mLng = mgLng - 0.01;
  double pLat = mgLat + 0.01;
  double pLng = mgLng + 0.01;
  // The width of 0.02 degrees halves to about 6e-7 after 15 rounds. If the threshold is never met,
  // the last midpoint stands as the result.
  for (int round = 0; round < kMostRounds; ++round) {
    lat = (mLat + pLat) / 2;
    lng = (mLng + pLng) / 2;
    double gcjLat = 0;
    double gcjLng = 0;
    WGS84ToGCJ02(lat, lng, gcjLat, gcjLng);
    // A positive difference means that the midpoint landed too far north or east, so it becomes
    // the upper bound, otherwise the lower.
    const double dLat = gcjLat - mgLat;
    const double dLng = gcjLng - mgLng;
    if (std::abs(dLat) < kThreshold && std::abs(dLng) < kThreshold) return;
    (dLat > 0 ? pLat : mLat) = lat;
    (dLng > 0 ? pLng : mLng) = lng;
  }
}

// Takes off the fixed offset first, then the ripple in radius and angle. The ripple is computed
// from the already rippled point, so this undoes `GCJ02ToBD09` only approximately.
void LocationUtility::BD09ToGCJ02(double bdLat, double bdLon, double& lat, double& lng) {
  const double x = bdLon - 0.0065;
  const double y = bdLat - 0.006;
  const double z = std::sqrt(x * x + y * y) - 0.00002 * std::sin(y * X_PI);
  const double theta = std::atan2(y, x) - 0.000003 * std::cos(x * X_PI);
  lat = z * std::sin(theta);
  lng = z * std::cos(theta);
}

void LocationUtility::GCJ02ToBD09(double mgLat, double mgLon, double& lat, double& lng) {
  // Longitude and latitude serve as plane coordinates: the radius changes by at most 0.00002 and
  // the angle by at most 0.000003 radians.
  const double z = std::sqrt(mgLon * mgLon + mgLat * mgLat) + 0.00002 * std::sin(mgLat * X_PI);
  const double theta = std::atan2(mgLat, mgLon) + 0.000003 * std::cos(mgLon * X_PI);
  lat = z * std::sin(theta) + 0.006;
  lng = z * std::cos(theta) + 0.0065;
}

void LocationUtility::WGS84ToBD09(double wgLat, double wgLng, double& lat, double& lng) {
  double gcjLat = 0;
  double gcjLng = 0;
  WGS84ToGCJ02(wgLat, wgLng, gcjLat, gcjLng);
  GCJ02ToBD09(gcjLat, gcjLng, lat, lng);
}

void LocationUtility::BD09ToWGS84(double bdLat, double bdLon, double& lat, double& lng) {
  double gcjLat = 0;
  double gcjLng = 0;
  // The steps of `WGS84ToBD09` are undone in reverse order, the BD-09 shift first.
  BD09ToGCJ02(bdLat, bdLon, gcjLat, gcjLng);
  GCJ02ToWGS84(gcjLat, gcjLng, lat, lng);
}

double LocationUtility::Distance(double latA, double lonA, double latB, double lonB) {
  const auto radians = [](double degrees) { return degrees * PI / 180.0; };
  const double k =
      std::sin(radians(latA)) * std::sin(radians(latB)) +
      std::cos(radians(latA)) * std::cos(radians(latB)) * std::cos(radians(lonA) - radians(lonB));
  // Rounding can lift k just above 1 for equal points, where acos gives NaN; the clamp makes that
  // 0. One degree along a meridian gives about 111,195 m.
  return std::acos(std::clamp(k, -1.0, 1.0)) * EarthRadius;
}

}  // namespace miravo
