/*
 * Combines the app's location permission with the device's location switch, both read afresh on
 * each call, so a change in the settings shows at the next question.
 */
#include "hostbridge/permissions/ServiceAvailabilityCheckers.h"

#include "hostbridge/permissions/iOSPermissionService.h"
#include "platform/device/Phone.h"

namespace miravo {

bool AndroidServiceAvailabilityChecker::IsLocationServiceAvailable() {
  const Phone& phone = AppWide<Phone>();
  return phone.AndroidPermissions().HasUserAuthorizedPermission(
             "android.permission.ACCESS_FINE_LOCATION") &&
         phone.System().IsLocationServiceEnabled();
}

bool iOSServiceAvailabilityChecker::IsLocationServiceAvailable() {
  // A grant with reduced accuracy fails the first test, even with the switch on.
  return IsIosLocationGranted() && AppWide<Phone>().System().IsLocationServiceEnabled();
}

}  // namespace miravo
