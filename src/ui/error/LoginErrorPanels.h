#pragma once

#include <string>

#include "platform/core/tasks/Callback.h"
#include "platform/core/tasks/Task.h"

namespace miravo {

class IConfigLoader;
class IUIManager;

/// Answers a failed login as the error-message mapping's endpoint "Login" says. For the codes
/// that the visitor may answer by logging in again (400, 401, 403, 500) it shows their panel, whose
/// yes button runs `retry` and whose no button runs `leave`; another code that the endpoint lists
/// shows nothing; a code that it does not list shows the "UnexpectedError" panel, whose yes button
/// runs `leave`. Completes when the panel has closed. A mapping without these entries is a fault of
/// the content and fails the task.
Task<> ShowLoginErrorPanel(Ref<IConfigLoader> configLoader, Ref<IUIManager> uiManager,
                           std::string code, Callback<void()> retry, Callback<void()> leave);

}  // namespace miravo
