#include "ar/editions/AreaGameManager.h"

#include "ar/area/AreaTargetTrackingService.h"
#include "ar/camera/IExposureController.h"
#include "ar/state/ISystemStateManager.h"
#include "content/config/IConfigLoader.h"
#include "platform/core/base/Log.h"
#include "platform/core/loop/Waits.h"
#include "shell/lifecycle/AppLifeCycleManager.h"
#include "shell/startup/UserGlobalSetting.h"
#include "ui/error/ErrorMessageLookup.h"
#include "ui/framework/UIManager.h"

namespace miravo {

AreaGameManager::AreaGameManager(Ref<UIManager> uiManager,
                                 Ref<AreaTargetTrackingService> trackingService,
                                 Ref<IExposureController> exposureController,
                                 Ref<ISystemStateManager> systemStateManager,
                                 Ref<UserGlobalSetting> userGlobalSetting,
                                 Ref<AppLifeCycleManager> appLifeCycleManager,
                                 Ref<IConfigLoader> configLoader)
    : _uiManager(std::move(uiManager)),
      _trackingService(std::move(trackingService)),
      _systemStateManager(std::move(systemStateManager)),
      _configLoader(std::move(configLoader)),
      _exposureController(std::move(exposureController)),
      _userGlobalSetting(std::move(userGlobalSetting)),
      _appLifeCycleManager(std::move(appLifeCycleManager)) {}

Task<> AreaGameManager::StartService() {
  std::exception_ptr failure;
  try {
    co_await StartGame();
  } catch (const CanceledError&) {
    throw;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  // Left up, the loading panel would cover the screen for good.
  try {
    co_await ShowStartError();
  } catch (const CanceledError&) {
    throw;
  } catch (...) {
    Log::Exception(std::current_exception());
  }
  std::rethrow_exception(failure);
}

Task<> AreaGameManager::StartGame() {
  co_await StartTracking();
  _exposureController->ServiceStart();
  co_await Delay(SettleTime);
  _uiManager->CloseLoadingPanel();
  co_await _uiManager->ShowPanel(UiPanelType::LENS_VIEW_PAGE, false, {});
  co_await AfterLensView();
}

Task<> AreaGameManager::ShowStartError() {
  _trackingService->StopService();
  _uiManager->CloseLoadingPanel();
  co_await _uiManager->DestroyAllPanels();
  co_await _uiManager->ShowPanel(UiPanelType::LANDING_PAGE, false, {});
  const Ref<ErrorMessageMapping> mapping = co_await _configLoader->GetAsync<ErrorMessageMapping>();
  ErrorMessage message = UnexpectedErrorMessage(*mapping);
  message.YesAction = Callback<void()>(this, &AreaGameManager::LeaveToHostApp);
  _uiManager->ShowErrorPanel(std::move(message)).Forget();
}

void AreaGameManager::LeaveToHostApp() { _appLifeCycleManager->NavigateToBaseApp().Forget(); }

Task<> AreaGameManager::ExitAsync() {
  _trackingService->StopService();
  if (_userGlobalSetting->QuickStart) {
    co_await _appLifeCycleManager->NavigateToBaseApp();
    co_return;
  }
  co_await _uiManager->DestroyAllPanels();
  co_await _uiManager->ShowPanel(UiPanelType::LANDING_PAGE, false, {});
}

}  // namespace miravo
