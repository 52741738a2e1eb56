/*
 * Makes a set of test buttons and shows what comes of them on one message line. Buttons for the
 * account and collectibles only send a request; the answers arrive later through events of the two
 * native services, subscribed in OnWake, and end in ShowMessage. The toast and error buttons act
 * on the interface directly, after HasStorybookPanels has agreed.
 */
#include "debug/tabs/UserDebugTab.h"

#include "ar/state/ISystemStateManager.h"
#include "content/config/IConfigLoader.h"
#include "foundation/utilities/Logger.h"
#include "gameplay/collectible/CollectiblesDTO.h"
#include "gameplay/collectible/ICollectibleNativeService.h"
#include "hostbridge/login/ILogInNativeService.h"
#include "platform/scene/Draft.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/text/Text.h"
#include "ui/error/ErrorMessage.h"
#include "ui/framework/IUIManager.h"
#include "ui/toast/IToastManager.h"

namespace miravo {
namespace {

// A missing response is shown as "null", so the tester can tell that an answer came but carried
// nothing.
std::string TextOf(const std::optional<CollectiblesDTO>& response) {
  return response ? response->ToString() : std::string("null");
}

}  // namespace

void UserDebugTab::Inject(const Injector& inject) {
  inject.Optional(_configLoader);
  // These two are required, since OnWake and OnDestroy use them unchecked. The others may be null
  // and are tested where they are needed.
  inject(_logInNativeService, _collectibleNativeService);
  inject.Optional(_toastManager);
  inject.Optional(_uiManager);
  inject.Optional(_systemStateManager);
}

void UserDebugTab::OnWake() {
  _stubNativeLocation.emplace();
  // Subscribed for the component's whole life and not per showing, so an answer that arrives while
  // the tab is hidden still reaches the message line. OnDestroy removes the same four.
  _logInNativeService->OnIsLoggedInResponse().Add(this, &UserDebugTab::OnIsLoggedInResponse);
  _logInNativeService->OnLoginResultResponse().Add(this, &UserDebugTab::OnLoginResultResponse);
  _collectibleNativeService->OnSetCollectiblesResponse().Add(
      this, &UserDebugTab::OnSetCollectiblesResponse);
  _collectibleNativeService->OnUpdateCollectibleResponse().Add(
      this, &UserDebugTab::OnUpdateCollectibleResponse);
}

void UserDebugTab::OnDestroy() {
  _logInNativeService->OnIsLoggedInResponse().RemoveAll(this);
  _logInNativeService->OnLoginResultResponse().RemoveAll(this);
  _collectibleNativeService->OnSetCollectiblesResponse().RemoveAll(this);
  _collectibleNativeService->OnUpdateCollectibleResponse().RemoveAll(this);
}

void UserDebugTab::OnEnable() { Initialize(); }

// Every check comes before the first button and the flag is set last. A failed attempt therefore
// leaves no buttons behind, and the next showing can try again without doubling them.
void UserDebugTab::Initialize() {
  if (_isInitialized) return;
  if (!_configLoader) return Logger::Error("UserDebugTab: Failed to resolve IConfigLoader!");
  if (!_stubNativeLocation) {
    return Logger::Error("UserDebugTab: Failed to resolve StubNativeLocation!");
  }
  // Only a warning, because ShowMessage still writes to the log without the text.
  if (!_debugMenuMessageText) {
    Logger::Warn("UserDebugTab: debugMenuMessageText is not assigned. Messages will not be shown.");
  }
  if (!_userButtonTemplate || !_userButtonsParent) {
    return Logger::Error("UserDebugTab: the button template or parent is not set.");
  }
  AddButton("IsSignIn", [this] {
    ShowMessage("Checking Sign In Status...");
    _logInNativeService->RequestIsLoggedIn();
  });
  AddButton("SignIn", [this] {
    ShowMessage("Sign In Pressed");
    _logInNativeService->DoLogin();
  });
  AddButton("GetCollectibles", [this] {
    ShowMessage("Get Collectibles...");
    // The task's result is not read here; the page shows only what the response events bring.
    _collectibleNativeService->GetCollectiblesRequest().Forget();
  });
  AddButton("PostCollectible", [this] {
    ShowMessage("Post Collectible...");
    _collectibleNativeService->PostCollectiblesRequest(std::string(TestCollectibleName), "badge")
        .Forget();
  });
  AddButton("TestToast", [this] { ShowTestToast().Forget(); });
  AddButton("TestError", [this] { ShowTestError(); });
  _isInitialized = true;
}

// The copy is switched on explicitly, so it shows even if the template is kept inactive, and its
// label is found even on an inactive child. The action is moved into the click handler last.
void UserDebugTab::AddButton(std::string label, std::function<void()> action) {
  const Ref<SceneObject> object = Instantiate(_userButtonTemplate->Owner(), _userButtonsParent);
  object->SetName(label);
  object->SetActive(true);
  if (const auto text = object->GetComponentInChildren<Text>(Inactive::Included)) {
    text->SetText(label);
  }
  object->GetComponent<Button>()->OnClick.Add(this, std::move(action));
}

// The state is asked first, so a tester who is too early gets a message on the page; a missing
// toast manager is merely logged.
Task<> UserDebugTab::ShowTestToast() {
  if (!HasStorybookPanels()) co_return;
  if (!_toastManager) co_return Logger::Error("UserDebugTab: this scene shows no toasts.");
  co_await _toastManager->ShowToast(std::string(ToastConstants::COLLECTED_TOAST));
}

void UserDebugTab::ShowTestError() {
  if (!HasStorybookPanels()) return;
  if (!_uiManager) return Logger::Error("UserDebugTab: this scene has no panels.");
  ErrorMessage message;
  message.Title = "Test Error";
  message.Message = "This is a test error message.";
  message.YesButtonText = "Confirm";
  message.NoButtonText = "Cancel";
  // The panel may outlive the menu; its answers belong to the panel stack.
  Object* const owner = _uiManager.As<Object>().Get();
  // Neither answer captures the tab, so both can still run once the menu has gone.
  message.YesAction = {owner, [] { Logger::Log("User clicked Yes"); }};
  message.NoAction = {owner, [] { Logger::Log("User clicked No"); }};
  _uiManager->ShowErrorPanel(std::move(message)).Forget();
}

// Decides by the system state, not by looking for panels. Without a state manager it agrees and
// leaves the callers to find out whether their own manager exists; before the storybook is in
// place it says so on the page and refuses.
bool UserDebugTab::HasStorybookPanels() {
  if (!_systemStateManager || IsStorybookInPlace(_systemStateManager->CurrentState())) return true;
  ShowMessage("The storybook is not in place yet.");
  return false;
}

void UserDebugTab::ShowMessage(const std::string& message) {
  // The log keeps what the line showed, for a tester who comes back to it later.
  Logger::Log("UserDebugTab: " + message);
  if (_debugMenuMessageText) _debugMenuMessageText->SetText(message);
}

// Reads the line back from the widget, so without the text it is empty even after messages were
// logged.
std::string UserDebugTab::Message() const {
  return _debugMenuMessageText ? _debugMenuMessageText->GetText() : std::string();
}

void UserDebugTab::OnIsLoggedInResponse(bool isLoggedIn) {
  ShowMessage(std::string("Sign In Status: ") + (isLoggedIn ? "True" : "False"));
}

void UserDebugTab::OnLoginResultResponse(const LoginResponseDTO& response) {
  ShowMessage(Format("Login Response: {0}", response.ToString()));
}

void UserDebugTab::OnSetCollectiblesResponse(const std::optional<CollectiblesDTO>& response) {
  ShowMessage(Format("Set Collectibles Response: {0}", TextOf(response)));
}

// With no response the line reads "Update Collectible Response: null".
void UserDebugTab::OnUpdateCollectibleResponse(const std::optional<CollectiblesDTO>& response) {
  ShowMessage(Format("Update Collectible Response: {0}", TextOf(response)));
}

void UserDebugTab::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("debugMenuMessageText", _debugMenuMessageText);
  fields("userButtonTemplate", _userButtonTemplate);
  fields("userButtonsParent", _userButtonsParent);
}

}  // namespace miravo
