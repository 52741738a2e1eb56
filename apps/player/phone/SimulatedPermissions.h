#pragma once

#include "platform/device/AndroidPermissions.h"
#include "platform/device/IosPermissions.h"
#include "player/phone/SimulatedPhone.h"

namespace miravo {

/// The table's name for an Android permission, such as "camera" for "android.permission.CAMERA".
std::string PermissionNameOf(std::string_view androidPermission);

/// Android's permissions over the phone's table. A granted or blocked permission is answered
/// without a dialog; a dismissed dialog counts as a denial.
class SimulatedAndroidPermissions final : public Object, public IAndroidPermissions {
 public:
  explicit SimulatedAndroidPermissions(PermissionTable& table) : _table(table) {}

  bool HasUserAuthorizedPermission(std::string_view permission) const override;
  void RequestUserPermission(const std::string& permission,
                             Ref<AndroidPermissionCallbacks> callbacks) override;

 private:
  PermissionTable& _table;
};

/// iOS's permissions over the phone's table. Only a permission never asked shows a dialog.
class SimulatedIosPermissions final : public Object, public IIosPermissionPlugin {
 public:
  explicit SimulatedIosPermissions(PermissionTable& table) : _table(table) {}

  /// How many times the app's settings page was opened.
  int settingsOpened = 0;

  Event<IosPermission, bool>& StatusUpdated() override { return _statusUpdated; }
  IosPermissionStatus GetStatus(IosPermission permission) const override;
  void Request(IosPermission permission) override;
  void OpenSettings() override { ++settingsOpened; }

 private:
  PermissionTable& _table;
  Event<IosPermission, bool> _statusUpdated;
};

}  // namespace miravo
