#pragma once

#include "hostbridge/permissions/PermissionService.h"

namespace miravo {

/// Grants whatever is asked for, at once, and remembers it for as long as it lives.
class EditorPermissionService final : public PermissionService<> {
 public:
  EditorPermissionService();

  bool IsLocationPermissionGranted() override { return isLocationPermissionGranted; }
  void RequestLocationPermission() override;
  bool IsCameraPermissionGranted() override { return isCameraPermissionGranted; }
  void RequestCameraPermission() override;
  void OpenDevicePermissionSetting() override;

 private:
  bool isLocationPermissionGranted = false;
  bool isCameraPermissionGranted = false;
};

}  // namespace miravo
