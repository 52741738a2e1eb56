#pragma once

#include "hostbridge/login/ILogInNativeService.h"
#include "platform/inject/Service.h"

namespace miravo {

class LogInNativeService : public Service<ILogInNativeService, IInitializable, IDisposable> {
 public:
  Event<bool>& OnIsLoggedInResponse() override { return _onIsLoggedInResponse; }
  Event<const LoginResponseDTO&>& OnLoginResultResponse() override {
    return _onLoginResultResponse;
  }

  void RequestIsLoggedIn() override;
  Task<bool> RequestIsLoggedInAsync() override;
  void DoLogin() override;

  /// Listens to the host from here to `Dispose`.
  void Initialize() override;
  void Dispose() override;

 private:
  void OnReceivedIsLoggedIn(const std::string& value);
  void OnReceivedLoginResponse(const std::string& value);
  /// Any letter case of "true" is logged in, anything else is not.
  bool Report(const std::string& value);

  Event<bool> _onIsLoggedInResponse;
  Event<const LoginResponseDTO&> _onLoginResultResponse;
};

}  // namespace miravo
