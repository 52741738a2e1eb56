#include "ar/editions/LegacyGameManager.h"

#include "ar/camera/IExposureController.h"
#include "ar/imagetarget/ImageTargetArService.h"
#include "ar/state/ISystemStateManager.h"
#include "content/config/IConfigLoader.h"
#include "platform/core/base/Log.h"
#include "platform/core/loop/Waits.h"
#include "shell/lifecycle/AppLifeCycleManager.h"
#include "shell/startup/UserGlobalSetting.h"
#include "ui/error/ErrorMessageLookup.h"
#include "ui/framework/IUIManager.h"

namespace miravo {

LegacyGameManager::LegacyGameManager(Ref<IUIManager> uiManager,
                                     Ref<ImageTargetArService> imageTargetArService,
                                     Ref<IExposureController> exposureController,
                                     Ref<ISystemStateManager> systemStateManager,
                                     Ref<UserGlobalSetting> userGlobalSetting,
                                     Ref<AppLifeCycleManager> appLifeCycleManager,
                                     Ref<IConfigLoader> configLoader)
    : _uiManager(std::move(uiManager)),
      _imageTargetArService(std::move(imageTargetArService)),
      _exposureController(std::move(exposureController)),
      _systemStateManager(std::move(systemStateManager)),
      _userGlobalSetting(std::move(userGlobalSetting)),
      _appLifeCycleManager(std::move(appLifeCycleManager)),
      _configLoader(std::move(configLoader)) {}

Task<> LegacyGameManager::StartService() {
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

Task<> LegacyGameManager::StartGame() {
  _systemStateManager->ReportSystemStateChange(SystemState::Active);
  co_await _imageTargetArService->StartService();
  _exposureController->ServiceStart();
  co_await Delay(SettleTime);
  _uiManager->CloseLoadingPanel();
  co_await _uiManager->ShowPanel(UiPanelType::LENS_VIEW_PAGE, false, {});
}

Task<> LegacyGameManager::ShowStartError() {
  _imageTargetArService->StopService();
  _uiManager->CloseLoadingPanel();
  // The start flow has closed the landing page: put it back below the message, so that closing
  // the message leaves the visitor where they can start again.
  co_await _uiManager->DestroyAllPanels();
  co_await _uiManager->ShowPanel(UiPanelType::LANDING_PAGE, false, {});
  const Ref<ErrorMessageMapping> mapping = co_await _configLoader->GetAsync<ErrorMessageMapping>();
  ErrorMessage message = UnexpectedErrorMessage(*mapping);
  message.YesAction = Callback<void()>(this, &LegacyGameManager::LeaveToHostApp);
  _uiManager->ShowErrorPanel(std::move(message)).Forget();
}

void LegacyGameManager::LeaveToHostApp() { _appLifeCycleManager->NavigateToBaseApp().Forget(); }

Task<> LegacyGameManager::ExitAsync() {
  _imageTargetArService->StopService();
  if (_userGlobalSetting->QuickStart) {
    co_await _appLifeCycleManager->NavigateToBaseApp();
    co_return;
  }
  co_await _uiManager->DestroyAllPanels();
  co_await _uiManager->ShowPanel(UiPanelType::LANDING_PAGE, false, {});
}

}  // namespace miravo
