#pragma once

#include "hostbridge/login/LoginResponseDTO.h"
#include "platform/core/tasks/Event.h"

namespace miravo {

/// The visitor's login, which the host owns.
class ILogInNativeService {
 public:
  virtual ~ILogInNativeService() = default;

  /// Whether the visitor is logged in, each time the host says.
  virtual Event<bool>& OnIsLoggedInResponse() = 0;
  virtual Event<const LoginResponseDTO&>& OnLoginResultResponse() = 0;

  /// Asks, and the answer comes as `OnIsLoggedInResponse`.
  virtual void RequestIsLoggedIn() = 0;
  /// Asks and awaits the answer, which is also raised. It waits for as long as the host does.
  virtual Task<bool> RequestIsLoggedInAsync() = 0;
  /// Starts the host's login; the result comes as `OnLoginResultResponse`.
  virtual void DoLogin() = 0;
};

}  // namespace miravo
