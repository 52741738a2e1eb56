#pragma once

#include <string_view>

#include "hostbridge/web/IHttpClient.h"
#include "platform/core/base/DateTime.h"
#include "platform/inject/Service.h"

namespace miravo {

/// Plain GETs with a time-out for the whole request. Calls may overlap; each has a transfer of its
/// own, which ends with the call, also when the routine that awaits it is dropped.
class WebHttpClient : public Service<IHttpClient> {
 public:
  static constexpr std::string_view kContentType = "application/json";
  static constexpr Seconds kTimeout{20};

  WebHttpClient() = default;
  /// With another time-out than the usual.
  explicit WebHttpClient(Seconds timeout) : _timeout(timeout) {}

  /// An unreachable server, an error status, a broken answer and the time-out all give none and
  /// log one error line; any other failure is logged and is the task's error.
  Task<std::optional<std::string>> Get(std::string url) override;
  /// Logs nothing: every failure is the task's error.
  Task<Ref<Texture>> GetRemoteTexture(std::string url) override;

 private:
  Seconds _timeout = kTimeout;
};

}  // namespace miravo
