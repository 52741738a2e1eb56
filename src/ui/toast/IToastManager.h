#pragma once

#include <any>
#include <string>
#include <string_view>

#include "platform/core/tasks/Task.h"

namespace miravo {

struct ToastConstants {
  static constexpr std::string_view COLLECTED_TOAST = "COLLECTED_TOAST";
};

/// Plays toasts one at a time, in the order they were shown: open, wait, close, destroy, next.
/// Toasts are not panels and have a root of their own. Main thread only.
class IToastManager {
 public:
  virtual ~IToastManager() = default;

  /// Creates the toast of a key of the storybook's toast model and queues it, with what it is
  /// about in `userData` (its `ToastUiController::UserData`). Done once the toasts that this call
  /// played are gone, or at once when another toast is on screen.
  virtual Task<> ShowToast(std::string toastKey, std::any userData = {}) = 0;
  /// Hides the toast on screen, whatever its key (a warning when it differs), and plays the next.
  virtual Task<> HideToast(std::string toastKey) = 0;
  /// Destroys the queued toasts, then hides the one on screen.
  virtual Task<> HideAllToasts() = 0;
};

}  // namespace miravo
