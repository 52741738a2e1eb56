/*
 * Runs the landing screen: it starts the AR scene and, when the collectible feature is on, logs
 * the visitor in and fetches the collectibles. Opening starts separate tasks for binding, set-up
 * and quick start, and the first two each wait for the feature flags. A login result comes back
 * through an event, which either fetches the collectibles or shows an error panel that offers
 * another try.
 */
#include "ui/landing/LandingUIPanelV2.h"

#include <algorithm>

#include "ar/start/IArStarterService.h"
#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "gameplay/collectible/ICollectibleNativeService.h"
#include "gameplay/collectible/ICollectibleService.h"
#include "gameplay/flags/IFeatureFlagService.h"
#include "hostbridge/login/ILogInNativeService.h"
#include "platform/core/loop/Waits.h"
#include "platform/widgets/layout/RectTransform.h"
#include "shell/lifecycle/AppLifeCycleManager.h"
#include "shell/startup/UserGlobalSetting.h"
#include "ui/error/LoginErrorPanels.h"
#include "ui/framework/IUIManager.h"

namespace miravo {
void LandingUIPanelV2::Inject(const Injector& inject) {
  UIPanel::Inject(inject);
  inject(_userGlobalSetting, _featureFlagService, _logInNativeService, _configLoader);
  // A storybook may bind none of these three, so each use below tests its reference first.
  inject.Optional(_arStarterService);
  inject.Optional(_collectibleService);
  inject.Optional(_collectibleNativeService);
}

Task<> LandingUIPanelV2::OnOpen() {
  // The listeners are added before the first wait, so a result that arrives while the screen opens
  // is not missed.
  _logInNativeService->OnLoginResultResponse().Add(this, &LandingUIPanelV2::LoginSuccessHandler);
  if (_arStarterService) {
    _arStarterService->OnStartFailed.Add(this, &LandingUIPanelV2::OfferStartAgain);
  }
  co_await LandingPanel::OnOpen();
  // Started before `SetUp`, which hides the guest group that is bound here. Neither is awaited, so
  // loading flags do not hold up the opening.
  BindUiObjects().Forget();
  SetUp().Forget();
  if (_userGlobalSetting->QuickStart) SkipLandingPage().Forget();
}

Task<> LandingUIPanelV2::OnClose() {
  _logInNativeService->OnLoginResultResponse().Remove(this, &LandingUIPanelV2::LoginSuccessHandler);
  if (_arStarterService) {
    _arStarterService->OnStartFailed.Remove(this, &LandingUIPanelV2::OfferStartAgain);
  }
  return UIPanel::OnClose();
}

Task<> LandingUIPanelV2::BindUiObjects() {
  // Bound ahead of the wait, as the guest group is hidden whether or not the feature is on.
  _guestGroupRt = BindUiObj<RectTransform>(GuestGroupPath);
  co_await WaitForFeatureFlags();
  if (!IsCollectibleEnabled()) co_return;
  _collectibleButton = BindUiObj<Button>(CollectibleButtonPath);
  if (_collectibleButton) {
    // The template keeps the button's group hidden for storybooks without the feature.
    if (const auto group = _collectibleButton->Owner().Parent()) group->SetActive(true);
    AddButtonOnClickListener(_collectibleButton, &LandingUIPanelV2::ShowCollectiblePanel);
  }
}

Task<> LandingUIPanelV2::SetUp() {
  if (_guestGroupRt) _guestGroupRt->Owner().SetActive(false);
  co_await WaitForFeatureFlags();
  if (!IsCollectibleEnabled()) co_return;
  if (!_collectibleService || !_collectibleNativeService) {
    Log::Error(
        "[LandingUIPanelV2] The \"Collectible\" feature is on, but the storybook binds no "
        "collectible services: no collectibles are fetched.");
    co_return;
  }
  _collectibleService->LoadCollectibleConfig();
  // A visitor who is logged in needs no login event. Otherwise `DoLogin` leads to
  // `LoginSuccessHandler`, which makes the request on success.
  if (co_await _logInNativeService->RequestIsLoggedInAsync()) {
    RequestCollectibles();
  } else {
    _logInNativeService->DoLogin();
  }
}

Task<> LandingUIPanelV2::SkipLandingPage() {
  co_await EndOfFrame();
  // Quick start may have been switched off during the frame's wait, so it is read again.
  if (!_userGlobalSetting->QuickStart) co_return;
  PressStart();
  Log::Warning("[RapidDebug] Skipped landing page");
}

Task<> LandingUIPanelV2::WaitForFeatureFlags() {
  if (!_featureFlagService->IsLoaded()) {
    co_await WaitUntil([this] { return _featureFlagService->IsLoaded(); });
  }
}

bool LandingUIPanelV2::IsCollectibleEnabled() const {
  return _featureFlagService->IsFeatureEnabled(FeatureFlagIds::Collectible);
}

void LandingUIPanelV2::ShowCollectiblePanel() {
  UIManager->ShowPanelByKey("COLLECTION_PAGE", false, {}).Forget();
}

void LandingUIPanelV2::Start() {
  if (!_arStarterService) {
    Log::Error("[LandingUIPanelV2] This storybook binds no AR start: there is nothing to start.");
    return;
  }
  _arStarterService->StartArScene();
}

bool LandingUIPanelV2::CanStart() const {
  return _arStarterService && _arStarterService->HasLensView();
}

// Called when a start has failed. The button can be pressed again only while `CanStart` holds.
void LandingUIPanelV2::OfferStartAgain() { _startButton->SetInteractable(CanStart()); }

void LandingUIPanelV2::RequestCollectibles() {
  if (_collectibleNativeService) _collectibleNativeService->GetCollectiblesRequest().Forget();
}

// Gets failed logins as well as successful ones. `HandleLoginResult` takes its own copy of the
// response, because it may still be running after this reference has ended.
void LandingUIPanelV2::LoginSuccessHandler(const LoginResponseDTO& response) {
  HandleLoginResult(response).Forget();
}

Task<> LandingUIPanelV2::HandleLoginResult(LoginResponseDTO response) {
  // A response without a code becomes an empty one, which is not "200" and so takes the error
  // path.
  const std::string code = response.code.value_or("");
  if (code == "200") {
    RequestCollectibles();
    co_return;
  }
  // The first callback logs in again, and its result comes back to `LoginSuccessHandler`; the
  // second asks whether to leave for the host app.
  co_await ShowLoginErrorPanel(_configLoader, UIManager, code,
                               Callback<void()>(this, [this] { _logInNativeService->DoLogin(); }),
                               Callback<void()>(this, [this] { AskWhetherToLeave(); }));
}

void LandingUIPanelV2::AskWhetherToLeave() {
  AppLifeCycleManager->ShowNavigateToBaseAppConfirmationPanel().Forget();
}

}  // namespace miravo
