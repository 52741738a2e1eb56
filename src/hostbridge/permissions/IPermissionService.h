#pragma once

#include "platform/core/tasks/Event.h"
#include "platform/core/tasks/Task.h"

namespace miravo {

/// The camera, the visitor's location, and the visitor's consent to the interactive map's terms,
/// which the host app keeps. Main thread only.
class IPermissionService {
 public:
  /// The outcome of one request. Its numbers are not those of the stored statuses.
  enum class ResultType { ALLOW = 0, NOT_ALLOW = 1, NOT_ALLOW_AND_DONT_ASK_AGAIN = 2 };

  virtual ~IPermissionService() = default;

  virtual Event<ResultType>& OnLocationPermissionRequestResult() = 0;
  virtual Event<ResultType>& OnCameraPermissionRequestResult() = 0;

  virtual bool IsLocationPermissionGranted() = 0;
  /// The outcome comes through the event, perhaps after a system dialog, in a later frame.
  virtual void RequestLocationPermission() = 0;
  /// Whether the visitor has consented to the map's terms. Waits for the host's reply, and fails
  /// when another such question is still open.
  virtual Task<bool> GetBaiduMapPermission() = 0;
  /// Records the consent with the host; whether the host took it.
  virtual Task<bool> SetBaiduMapPermission() = 0;

  virtual bool IsCameraPermissionGranted() = 0;
  virtual void RequestCameraPermission() = 0;

  /// Opens the app's page in the system's settings.
  virtual void OpenDevicePermissionSetting() = 0;
};

/// Whether location can be used at all: the permission, and the device's location switch.
class IServiceAvailabilityChecker {
 public:
  virtual ~IServiceAvailabilityChecker() = default;

  virtual bool IsLocationServiceAvailable() = 0;
};

}  // namespace miravo
