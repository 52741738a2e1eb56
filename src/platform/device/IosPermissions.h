#pragma once

#include "platform/core/tasks/Event.h"

namespace miravo {

enum class IosPermission { Camera, Microphone, LocationWhenInUse, SpeechRecognition };

enum class IosPermissionStatus {
  Unknown,
  Authorized,
  Denied,
  Restricted,
  AuthorizedFullAccuracy,
  AuthorizedReducedAccuracy,
  UnknownPermission,
};

/// iOS's runtime permissions, as a plugin offers them.
class IIosPermissionPlugin {
 public:
  virtual ~IIosPermissionPlugin() = default;

  /// Raised on the main thread, in a later frame, when a request has been answered: the
  /// permission, and whether it was granted.
  virtual Event<IosPermission, bool>& StatusUpdated() = 0;

  virtual IosPermissionStatus GetStatus(IosPermission permission) const = 0;
  virtual void Request(IosPermission permission) = 0;
  /// Opens the app's page in the system settings.
  virtual void OpenSettings() = 0;
};

}  // namespace miravo
