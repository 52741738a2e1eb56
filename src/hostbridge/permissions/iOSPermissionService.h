#pragma once

#include "hostbridge/permissions/PermissionService.h"
#include "platform/device/IosPermissions.h"

namespace miravo {

/// Whether the system lets the app use the visitor's location, with full accuracy.
bool IsIosLocationGranted();

/// iOS's permissions, straight from the system's plugin; nothing is stored. A permission that
/// was refused is reported at once, since iOS asks only once.
class iOSPermissionService final : public PermissionService<IInitializable, IDisposable> {
 public:
  iOSPermissionService();

  void Initialize() override;
  void Dispose() override;

  /// Only with full accuracy.
  bool IsLocationPermissionGranted() override;
  void RequestLocationPermission() override;
  bool IsCameraPermissionGranted() override;
  void RequestCameraPermission() override;
  void OpenDevicePermissionSetting() override;

 private:
  void OnStatusUpdated(IosPermission permission, bool isGranted);
};

}  // namespace miravo
