#pragma once

#include <map>
#include <string>

#include "hostbridge/api/INativeApiManager.h"
#include "platform/core/tasks/CompletionSource.h"
#include "platform/inject/Service.h"

namespace miravo {

/// Sends each request to the host as "APICall", and completes it when a "SetAPIResult" with its
/// id comes back. Requests still waiting when the service is disposed never complete.
class NativeApiManager : public Service<INativeApiManager, IInitializable, IDisposable> {
 public:
  Task<std::string> SendRawRequestAsync(NativeHttpAPIRequest request) override;

  void Initialize() override;
  void Dispose() override;

  /// The value of a "SetAPIResult": Base64 of the answer's UTF-8 JSON. Throws for one that is
  /// not; an answer that nobody waits for is ignored.
  void ReceiveResponse(const std::string& value);

 private:
  /// By request id.
  std::map<std::string, CompletionSource<std::string>, std::less<>> outstandingRequests;
};

}  // namespace miravo
