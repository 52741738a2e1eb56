/*
 * Sends login questions to the host and turns its answers into typed events. Answers that nobody
 * awaits come through the broker's events to the two handlers, while an awaited status comes back
 * as the value of its request. Both status routes end in `Report`, which raises the event.
 */
#include "hostbridge/login/LogInNativeService.h"

#include "foundation/utilities/Logger.h"
#include "hostbridge/messaging/NativeMessageBroker.h"
#include "hostbridge/messaging/NativeMessageConstants.h"

namespace miravo {
namespace {

using Outgoing = NativeMessageConstants::Outgoing;

}  // namespace

// Without these handlers the broker's login events go unheard, though `RequestIsLoggedInAsync`
// still gets its answer, which does not pass through them.
void LogInNativeService::Initialize() {
  NativeMessageBroker& broker = NativeMessageBroker::Instance();
  broker.OnReceivedIsLoggedIn.Add(this, &LogInNativeService::OnReceivedIsLoggedIn);
  broker.OnReceivedLoginResponse.Add(this, &LogInNativeService::OnReceivedLoginResponse);
}

void LogInNativeService::Dispose() {
  // The broker may be gone already when the application ends.
  if (auto* const broker = FindAppWide<NativeMessageBroker>()) {
    broker->OnReceivedIsLoggedIn.Remove(this, &LogInNativeService::OnReceivedIsLoggedIn);
    broker->OnReceivedLoginResponse.Remove(this, &LogInNativeService::OnReceivedLoginResponse);
  }
}

void LogInNativeService::RequestIsLoggedIn() {
  // Leaves no entry among the broker's outstanding requests. If an awaited status request is
  // waiting, the answer completes that one instead of raising the broker's event.
  NativeMessageBroker::Instance().SendMessageToNative(
      MessageJson(std::string(Outgoing::IsLoggedIn), ""));
}

Task<bool> LogInNativeService::RequestIsLoggedInAsync() {
  const std::string value = co_await NativeMessageBroker::Instance().SendMessageToNativeAsync(
      MessageJson(std::string(Outgoing::IsLoggedIn), ""));
  Logger::Log("IsLoggedIn Response: " + value);
  // The broker raises no event for an awaited reply, so subscribers hear of it only through this
  // call. Callers who share one reply each raise the event.
  co_return Report(value);
}

void LogInNativeService::DoLogin() {
  NativeMessageBroker::Instance().SendMessageToNative(
      MessageJson(std::string(Outgoing::DoLogin), ""));
}

void LogInNativeService::OnReceivedIsLoggedIn(const std::string& value) {
  Logger::Log("Logged In Status: " + value);
  Report(value);
}

bool LogInNativeService::Report(const std::string& value) {
  const bool isLoggedIn = EqualsIgnoreCase(value, "true");
  _onIsLoggedInResponse.Raise(isLoggedIn);
  return isLoggedIn;
}

void LogInNativeService::OnReceivedLoginResponse(const std::string& value) {
  // Parsed before logging, so that the log gets the code alone and not the raw text, which carries
  // the token.
  const auto response = FromJson<LoginResponseDTO>(value, {.source = "login response"});
  Logger::Log("Login Response: " + response.code.value_or(""));
  _onLoginResultResponse.Raise(response);
}

}  // namespace miravo
