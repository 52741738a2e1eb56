/*
 * Reads and requests the iOS permissions through the platform plugin and passes its status updates
 * on as events. A request is either answered at once, when the status already rules out a grant,
 * or handed to the plugin, whose answer comes back through OnStatusUpdated. That handler is
 * attached in Initialize, so a request made earlier would go unanswered. No status is kept here;
 * the plugin is asked each time.
 */
#include "hostbridge/permissions/iOSPermissionService.h"

#include "platform/device/Phone.h"

namespace miravo {
namespace {

using ResultType = IPermissionService::ResultType;

IIosPermissionPlugin& Plugin() { return AppWide<Phone>().IosPermissions(); }

}  // namespace

bool IsIosLocationGranted() {
  const IosPermissionStatus status = Plugin().GetStatus(IosPermission::LocationWhenInUse);
  // AuthorizedReducedAccuracy is left out on purpose: callers here treat a rough position as not
  // granted.
  return status == IosPermissionStatus::Authorized ||
         status == IosPermissionStatus::AuthorizedFullAccuracy;
}

iOSPermissionService::iOSPermissionService() : PermissionService({"true"}) {}

void iOSPermissionService::Initialize() {
  Plugin().StatusUpdated().Add(this, &iOSPermissionService::OnStatusUpdated);
}

void iOSPermissionService::Dispose() { Plugin().StatusUpdated().RemoveAll(this); }

bool iOSPermissionService::IsLocationPermissionGranted() { return IsIosLocationGranted(); }

void iOSPermissionService::RequestLocationPermission() {
  const IosPermissionStatus status = Plugin().GetStatus(IosPermission::LocationWhenInUse);
  // With these statuses the event is raised inside this call and the plugin is not asked, so
  // listeners must be attached beforehand. Reduced accuracy counts as a refusal here too.
  if (status == IosPermissionStatus::Denied ||
      status == IosPermissionStatus::AuthorizedReducedAccuracy) {
    return _locationAnswered.Raise(ResultType::NOT_ALLOW_AND_DONT_ASK_AGAIN);
  }
  Plugin().Request(IosPermission::LocationWhenInUse);
}

bool iOSPermissionService::IsCameraPermissionGranted() {
  return Plugin().GetStatus(IosPermission::Camera) == IosPermissionStatus::Authorized;
}

void iOSPermissionService::RequestCameraPermission() {
  // As for location, a known refusal is answered at once, before this call returns.
  if (Plugin().GetStatus(IosPermission::Camera) == IosPermissionStatus::Denied) {
    return _cameraAnswered.Raise(ResultType::NOT_ALLOW_AND_DONT_ASK_AGAIN);
  }
  Plugin().Request(IosPermission::Camera);
}

void iOSPermissionService::OpenDevicePermissionSetting() { Plugin().OpenSettings(); }

// The camera's outcome follows the flag, while location reads the status again. A location update
// with isGranted true but reduced accuracy is thus reported as NOT_ALLOW.
void iOSPermissionService::OnStatusUpdated(IosPermission permission, bool isGranted) {
  if (permission == IosPermission::Camera) {
    _cameraAnswered.Raise(isGranted ? ResultType::ALLOW : ResultType::NOT_ALLOW);
  } else if (permission == IosPermission::LocationWhenInUse) {
    // The flag does not tell a rough grant from a full one; the status does.
    const IosPermissionStatus status = Plugin().GetStatus(IosPermission::LocationWhenInUse);
    // A location status that is neither a full grant, reduced accuracy nor Denied raises nothing,
    // so the request stays open for a later update.
    if (IsIosLocationGranted()) {
      _locationAnswered.Raise(ResultType::ALLOW);
    } else if (status == IosPermissionStatus::AuthorizedReducedAccuracy ||
               status == IosPermissionStatus::Denied) {
      _locationAnswered.Raise(ResultType::NOT_ALLOW);
    }
  }
}

}  // namespace miravo
