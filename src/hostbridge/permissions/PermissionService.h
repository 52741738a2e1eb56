#pragma once

#include <string>
#include <vector>

#include "hostbridge/permissions/IPermissionService.h"
#include "platform/inject/Service.h"

namespace miravo {

/// Asks the host whether the visitor has consented to the map's terms.
Task<bool> AskForMapConsent();
/// Records the consent with the host; true when its reply is one of `accepted`.
Task<bool> RecordMapConsent(std::vector<std::string> accepted);

/// What the three permission services share: the events, and the map consent, which the host
/// confirms with one of the replies `consentReplies`.
template <class... Hooks>
class PermissionService : public Service<IPermissionService, Hooks...> {
 public:
  using ResultType = IPermissionService::ResultType;

  explicit PermissionService(std::vector<std::string> consentReplies)
      : _consentReplies(std::move(consentReplies)) {}

  Event<ResultType>& OnLocationPermissionRequestResult() override { return _locationAnswered; }
  Event<ResultType>& OnCameraPermissionRequestResult() override { return _cameraAnswered; }

  Task<bool> GetBaiduMapPermission() override { return AskForMapConsent(); }
  Task<bool> SetBaiduMapPermission() override { return RecordMapConsent(_consentReplies); }

 protected:
  Event<ResultType> _locationAnswered;
  Event<ResultType> _cameraAnswered;

 private:
  std::vector<std::string> _consentReplies;
};

}  // namespace miravo
