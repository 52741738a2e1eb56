/*
 * Carries collectible reads and updates to the host and raises their outcome as events. Fetch and
 * post follow one path: check availability, store themselves for a retry, await the API manager,
 * then raise the payload, or none on failure. A failing status also starts HandleError, which runs
 * on by itself and shows a panel whose buttons lead to a repeat, the login or the question about
 * leaving. The configuration takes another way: a message to the host, whose Base64 reply is
 * decoded and returned to the caller.
 */
#include "gameplay/collectible/CollectibleNativeService.h"

#include "content/config/IConfigLoader.h"
#include "gameplay/flags/IFeatureFlagService.h"
#include "hostbridge/api/INativeApiManager.h"
#include "hostbridge/login/ILogInNativeService.h"
#include "hostbridge/messaging/NativeMessageBroker.h"
#include "hostbridge/messaging/NativeMessageConstants.h"
#include "platform/core/base/Base64.h"
#include "platform/core/base/Format.h"
#include "platform/core/base/TypeName.h"
#include "shell/lifecycle/AppLifeCycleManager.h"
#include "ui/error/ErrorMessageLookup.h"
#include "ui/framework/IUIManager.h"

namespace miravo {

CollectibleNativeService::CollectibleNativeService(Ref<INativeApiManager> nativeApiManager,
                                                   Ref<IFeatureFlagService> featureFlagService,
                                                   Ref<IConfigLoader> configLoader,
                                                   Ref<IUIManager> uiManager,
                                                   Ref<ILogInNativeService> logInNativeService,
                                                   Ref<AppLifeCycleManager> appLifeCycleManager)
    : _nativeApiManager(std::move(nativeApiManager)),
      _featureFlagService(std::move(featureFlagService)),
      _configLoader(std::move(configLoader)),
      _uiManager(std::move(uiManager)),
      _logInNativeService(std::move(logInNativeService)),
      _appLifeCycleManager(std::move(appLifeCycleManager)) {}

// Until the flags are loaded the feature counts as switched off, so an early fetch or post raises
// none at once, without a request or an error panel.
bool CollectibleNativeService::IsAvailable() const {
  return _featureFlagService->IsLoaded() &&
         _featureFlagService->IsFeatureEnabled(FeatureFlagIds::Collectible);
}

// Neither the feature flag nor the error panels apply here; CollectibleService checks the decoded
// text itself.
Task<std::string> CollectibleNativeService::LoadCollectibleConfig() {
  const std::string reply = co_await NativeMessageBroker::Instance().SendMessageToNativeAsync(
      MessageJson(std::string(NativeMessageConstants::Outgoing::LoadCollectibleConfig), ""));
  co_return DecodeBase64(reply);
}

Task<> CollectibleNativeService::GetCollectiblesRequest() {
  if (!IsAvailable()) {
    _onSetCollectiblesResponse.Raise(std::nullopt);
    co_return;
  }
  _lastRequest = Callback<void()>(this, [this] { GetCollectiblesRequest().Forget(); });

  const Response response =
      co_await _nativeApiManager->SendRequestAsync<std::optional<CollectiblesDTO>>(
          {.method = "GET", .url = std::string(CollectionUrl)});
  if (response.statusCode != 200) {
    HandleError(response, std::string(GetCollectiblesKey), false).Forget();
    _onSetCollectiblesResponse.Raise(std::nullopt);
    co_return;
  }
  // Even a 200 can come without a payload; listeners then get the same empty value as after a
  // failure.
  _onSetCollectiblesResponse.Raise(response.data.data);
}

Task<> CollectibleNativeService::PostCollectiblesRequest(std::string collectibleName,
                                                         std::string type) {
  if (!IsAvailable()) {
    _onUpdateCollectibleResponse.Raise(std::nullopt);
    co_return;
  }
  // Readable through OnProgressCollectibleId() while the post is under way. It is cleared before
  // the outcome is raised, so listeners of the answer no longer find it set.
  _onProgressCollectibleId = collectibleName;
  // The name and type are captured by value, because the retry may run long after this coroutine
  // and its parameters are gone.
  _lastRequest = Callback<void()>(this, [this, collectibleName, type] {
    PostCollectiblesRequest(collectibleName, type).Forget();
  });
  // The task is kept instead of awaited, so the request does not wait for the page. ClosePageAfter
  // awaits it later, which keeps the close from overtaking the opening.
  const Task<> loadingPageShown = _uiManager->ShowPanelByKey(std::string(LoadingPageKey));

  const CollectiblesDTO body{.collectibles = {{{.name = collectibleName, .type = type}}}};
  const NativeHttpAPIRequest request{
      .method = "POST", .url = std::string(PostUrl), .data = ToJson(body)};
  const Response response =
      co_await _nativeApiManager->SendRequestAsync<std::optional<CollectiblesDTO>>(request);
  _onProgressCollectibleId.clear();
  Log::Info(Format("PostCollectiblesRequest: request={0}, response={1}",
                   TypeName<NativeHttpAPIRequest>(), ToJson(response)));
  // The page never stays open after the answer, however long its opening takes.
  ClosePageAfter(loadingPageShown).Forget();

  // A 400 is an answer to handle, not a failure.
  if (response.statusCode != 200 && response.statusCode != 400) {
    HandleError(response, std::string(PostCollectiblesKey), true).Forget();
    _onUpdateCollectibleResponse.Raise(std::nullopt);
    co_return;
  }
  Log::Info(Format("Update Collectible Response: {0}", TypeName<Response>()));
  // A 400 arrives here too, and its payload is passed on like that of a 200.
  _onUpdateCollectibleResponse.Raise(response.data.data);
}

// Works on its own copy of the task, since the post forgets this coroutine and may finish before
// the page has opened.
Task<> CollectibleNativeService::ClosePageAfter(Task<> shown) {
  try {
    co_await shown;
  } catch (const std::exception& error) {
    // The close is still due.
    Log::Info(Format("The loading page closes after a failure: {0}", error.what()));
  }
  co_await _uiManager->ClosePanelByKey(std::string(LoadingPageKey));
}

// The arguments are taken by value: both callers forget this task and end while it may still be
// waiting for the mapping.
Task<> CollectibleNativeService::HandleError(Response response, std::string endpoint,
                                             bool showCloseButton) {
  const Ref<ErrorMessageMapping> mapping = co_await _configLoader->GetAsync<ErrorMessageMapping>();
  // The mapping is keyed by text, so the number is converted first. For example, 401 becomes "401"
  // and leads to the login, while 503, even if listed, has neither a login nor a retry and ends in
  // the unexpected-error panel.
  const std::string code = std::to_string(response.statusCode);
  Log::Info("error key: " + endpoint);
  const ErrorStatusCodeModel* known = FindEntry(mapping->Endpoints, endpoint);
  Log::Info(std::string("Error Status Code: ") + (known ? "True" : "False"));

  const bool isLogin = code == "401" || code == "403";
  // Only a fetch brings a 400 this far, because the post treats that status as an answer.
  const bool isRetry = code == "400" || code == "500";
  const ErrorMessageErrorCodeModel* status =
      known ? FindEntry(known->ErrorStatusCodes, code) : nullptr;
  // A listed status without an answer of its own is as unexpected as one that is not listed.
  if (!status || !(isLogin || isRetry)) {
    ErrorMessage message = UnexpectedErrorMessage(*mapping);
    message.YesAction = Callback<void()>(this, &CollectibleNativeService::AskWhetherToLeave);
    co_await _uiManager->ShowErrorPanel(std::move(message));
    co_return;
  }
  // The status entry is refined by the error code of the response; a code without an entry falls
  // back to the default one.
  const ErrorMessageItemModel* item = FindEntry(status->ErrorCodes, response.errorCode);
  ErrorMessage message(
      item ? *item : EntryAt(status->ErrorCodes, ErrorMessageMapping::DefaultErrorCodeKey));
  // A post passes true and a fetch false. The unexpected-error panel above leaves this field as
  // its message brings it.
  message.ShowCloseButton = showCloseButton;
  if (isLogin) {
    message.YesAction = Callback<void()>(this, [this] { _logInNativeService->DoLogin(); });
  } else {
    message.YesAction = Callback<void()>(this, &CollectibleNativeService::RetryLastRequest);
  }
  message.NoAction = Callback<void()>(this, &CollectibleNativeService::AskWhetherToLeave);
  co_await _uiManager->ShowErrorPanel(std::move(message));
}

// Reached only from a panel of HandleError, which starts after a call has stored itself, so there
// is something to repeat. The repeated call goes through the availability check again.
void CollectibleNativeService::RetryLastRequest() { _lastRequest(); }

void CollectibleNativeService::AskWhetherToLeave() {
  _appLifeCycleManager->ShowNavigateToBaseAppConfirmationPanel().Forget();
}

}  // namespace miravo
