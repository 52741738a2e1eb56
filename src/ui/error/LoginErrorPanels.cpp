/*
 * Loads the error-message mapping, looks the code up under one fixed endpoint and turns the entry
 * found into a message with its actions attached, which the UI manager shows as an error panel. A
 * listed code is checked against a short list of retryable ones, while an unlisted one falls
 * through to the mapping's generic message. Nothing is kept between calls.
 */
#include "ui/error/LoginErrorPanels.h"

#include <algorithm>

#include "content/config/IConfigLoader.h"
#include "platform/core/base/Log.h"
#include "ui/error/ErrorMessageLookup.h"
#include "ui/framework/IUIManager.h"

namespace miravo {
namespace {

/// The endpoint under which the error-message mapping holds the login errors.
constexpr std::string_view kLoginErrorKey = "Login";
/// The login failures that the visitor may answer by logging in again.
constexpr std::string_view kRetryableLoginCodes[] = {"401", "403", "400", "500"};

}  // namespace

Task<> ShowLoginErrorPanel(Ref<IConfigLoader> configLoader, Ref<IUIManager> uiManager,
                           std::string code, Callback<void()> retry, Callback<void()> leave) {
  const Ref<ErrorMessageMapping> mapping = co_await configLoader->GetAsync<ErrorMessageMapping>();
  Log::Info("Login failed with code: " + code);
  Log::Info(std::string("Login failed with message: ") +
            (FindEntry(mapping->Endpoints, kLoginErrorKey) ? "True" : "False"));

  const ErrorStatusCodeModel& login = EntryAt(mapping->Endpoints, kLoginErrorKey);
  if (const auto* known = FindEntry(login.ErrorStatusCodes, code)) {
    // A listed code outside the four, say "404", ends here, so neither `retry` nor `leave` is run.
    if (std::ranges::find(kRetryableLoginCodes, code) == std::end(kRetryableLoginCodes)) co_return;
    ErrorMessage message(EntryAt(known->ErrorCodes, ErrorMessageMapping::DefaultErrorCodeKey));
    message.YesAction = std::move(retry);
    message.NoAction = leave;
    co_await uiManager->ShowErrorPanel(std::move(message));
    co_return;
  }
  ErrorMessage message = UnexpectedErrorMessage(*mapping);
  message.YesAction = std::move(leave);
  co_await uiManager->ShowErrorPanel(std::move(message));
}

}  // namespace miravo
