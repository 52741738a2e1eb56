/*
 * Stands in for the system dialogs in the editor: each request logs, sets its flag and raises
 * ALLOW before it returns, so a listener must be attached before the request.
 */
#include "hostbridge/permissions/EditorPermissionService.h"

#include "platform/core/base/Log.h"

namespace miravo {

using ResultType = IPermissionService::ResultType;

// The editor counts the emulator's "true" as a recorded consent too.
EditorPermissionService::EditorPermissionService() : PermissionService({"success", "true"}) {}

void EditorPermissionService::RequestLocationPermission() {
  Log::Info("Editor RequestLocationPermission");
  // Set before the event, so a listener that asks IsLocationPermissionGranted already gets true.
  isLocationPermissionGranted = true;
  _locationAnswered.Raise(ResultType::ALLOW);
}

void EditorPermissionService::RequestCameraPermission() {
  Log::Info("Editor RequestCameraPermission");
  isCameraPermissionGranted = true;
  _cameraAnswered.Raise(ResultType::ALLOW);
}

void EditorPermissionService::OpenDevicePermissionSetting() {
  Log::Info("Editor OpenDevicePermissionSetting");
}

}  // namespace miravo
