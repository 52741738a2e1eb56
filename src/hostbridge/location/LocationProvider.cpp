/*
 * Asks the host for the visitor's position through the broker, reads the reply as BD-09 degrees
 * and converts it to WGS-84, so a bad reply ends as an error of the awaited task.
 */
#include "hostbridge/location/LocationProvider.h"

#include <cmath>

#include "hostbridge/location/LocationUtility.h"
#include "hostbridge/messaging/NativeMessageBroker.h"
#include "hostbridge/messaging/NativeMessageConstants.h"
#include "platform/core/base/Strings.h"

namespace miravo {
namespace {

double ReadDegrees(const std::vector<std::string_view>& parts, size_t index,
                   std::string_view what) {
  // A missing part reads as empty text, so a reply without a comma fails on the longitude instead
  // of reaching past the end of the list.
  std::string_view part = index < parts.size() ? Trim(parts[index]) : std::string_view();
  // A decimal number may carry a plus sign.
  if (part.starts_with('+') && !part.starts_with("+-")) part.remove_prefix(1);
  const auto degrees = ParseNumber<double>(part);
  // Infinity and NaN are refused as well, since they would run through the conversion and come out
  // as a position.
  if (!degrees || !std::isfinite(*degrees)) {
    // The text itself is the visitor's position, which stays out of the log.
    throw FormatError(Format("The host's location has no {0} as a decimal number.", what));
  }
  return *degrees;
}

}  // namespace

Task<Location> LocationProvider::GetLocation() {
  const std::string reply = co_await NativeMessageBroker::Instance().SendMessageToNativeAsync(
      MessageJson(std::string(NativeMessageConstants::Outgoing::Location), ""));
  const Location host = ConvertStringToLocation(reply);
  double lat = 0;
  double lng = 0;
  // This takes the one-step inverse, so its error of a few metres stays in the result.
  LocationUtility::BD09ToWGS84(host.Lat, host.Lng, lat, lng);
  co_return Location(lat, lng, 0);
}

Location LocationProvider::ConvertStringToLocation(std::string_view text) {
  // Only this exact text counts; "error" in small letters goes on to the number parsing and ends
  // as a `FormatError`.
  if (text == "ERROR") throw InvalidDataError("Received ERROR from native location provider");
  const std::vector<std::string_view> parts = Split(text, ',');
  // Braces evaluate from left to right, so when both parts are bad the error names the latitude.
  return {ReadDegrees(parts, 0, "latitude"), ReadDegrees(parts, 1, "longitude"), 0};
}

}  // namespace miravo
