#pragma once

#include <string>
#include <string_view>

#include "platform/core/tasks/Event.h"

namespace miravo {

/// Hears the answers to permission requests. Each handler gets the permission's name, such as
/// "android.permission.CAMERA". The answer comes on the main thread, in a later frame.
class AndroidPermissionCallbacks : public Object {
 public:
  Event<const std::string&> PermissionGranted;
  Event<const std::string&> PermissionDenied;
  /// Denied, and the visitor asked the system not to ask again.
  Event<const std::string&> PermissionDeniedAndDontAskAgain;
};

/// Android's runtime permissions.
class IAndroidPermissions {
 public:
  virtual ~IAndroidPermissions() = default;

  virtual bool HasUserAuthorizedPermission(std::string_view permission) const = 0;
  /// Shows the system's dialog, or answers at once where the system would. Exactly one event of
  /// `callbacks` is raised for each request.
  virtual void RequestUserPermission(const std::string& permission,
                                     Ref<AndroidPermissionCallbacks> callbacks) = 0;
};

}  // namespace miravo
