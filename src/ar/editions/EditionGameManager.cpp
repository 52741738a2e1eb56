/*
 * Drives an edition from start to exit, calling the derived class for the steps that differ.
 * StartService runs StartGame and, on any error but a cancel, puts up the recovery screen before
 * passing the error on. Exit takes a separate path through ExitAsync, which stops tracking before
 * any navigation or panel change.
 */
#include "ar/editions/EditionGameManager.h"

#include "ar/camera/IExposureController.h"
#include "ar/state/ISystemStateManager.h"
#include "content/config/IConfigLoader.h"
#include "platform/core/base/Log.h"
#include "platform/core/loop/Waits.h"
#include "shell/lifecycle/AppLifeCycleManager.h"
#include "shell/startup/UserGlobalSetting.h"
#include "ui/error/ErrorMessageLookup.h"
#include "ui/framework/IUIManager.h"

namespace miravo {

EditionGameManager::EditionGameManager(Ref<IUIManager> uiManager,
                                       Ref<IExposureController> exposureController,
                                       Ref<ISystemStateManager> systemStateManager,
                                       Ref<UserGlobalSetting> userGlobalSetting,
                                       Ref<AppLifeCycleManager> appLifeCycleManager,
                                       Ref<IConfigLoader> configLoader)
    : _uiManager(std::move(uiManager)),
      _systemStateManager(std::move(systemStateManager)),
      _configLoader(std::move(configLoader)),
      _exposureController(std::move(exposureController)),
      _userGlobalSetting(std::move(userGlobalSetting)),
      _appLifeCycleManager(std::move(appLifeCycleManager)) {}

Task<> EditionGameManager::StartService() {
  // Holds the error past the handler, since C++ does not allow co_await inside a catch block and
  // the recovery has to await panels.
  std::exception_ptr failure;
  try {
    co_await StartGame();
  } catch (const CanceledError&) {
    // A cancelled start is passed on at once, without stopping the tracking or showing an error.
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
    // A failure of the recovery itself is logged here, so that the caller still receives the error
    // that broke the start.
    Log::Exception(std::current_exception());
  }
  std::rethrow_exception(failure);
}

Task<> EditionGameManager::StartGame() {
  // Exposure and the settling wait follow only when tracking has started; an error here skips
  // every later step, leaving the loading panel for ShowStartError to close.
  co_await StartTracking();
  _exposureController->ServiceStart();
  co_await Delay(SettleTime);
  _uiManager->CloseLoadingPanel();
  co_await _uiManager->ShowPanel(UiPanelType::LENS_VIEW_PAGE, false, {});
  co_await AfterLensView();
}

Task<> EditionGameManager::ShowStartError() {
  // Tracking and loading panel go first, before anything that can suspend or fail, so they are
  // dealt with even if the landing page or the message cannot be loaded.
  StopTracking();
  _uiManager->CloseLoadingPanel();
  // The start flow has closed the landing page: put it back below the message, so that closing
  // the message leaves the visitor where they can start again.
  co_await _uiManager->DestroyAllPanels();
  co_await _uiManager->ShowPanel(UiPanelType::LANDING_PAGE, false, {});
  const Ref<ErrorMessageMapping> mapping = co_await _configLoader->GetAsync<ErrorMessageMapping>();
  ErrorMessage message = UnexpectedErrorMessage(*mapping);
  message.YesAction = Callback<void()>(this, &EditionGameManager::LeaveToHostApp);
  // Not awaited, so StartService can rethrow the error without waiting on the error panel's task.
  _uiManager->ShowErrorPanel(std::move(message)).Forget();
}

void EditionGameManager::LeaveToHostApp() { _appLifeCycleManager->NavigateToBaseApp().Forget(); }

Task<> EditionGameManager::ExitAsync() {
  StopTracking();
  // A quick start goes straight back to the host app, leaving the panels as they are; otherwise
  // the visitor returns to the landing page.
  if (_userGlobalSetting->QuickStart) {
    co_await _appLifeCycleManager->NavigateToBaseApp();
    co_return;
  }
  co_await _uiManager->DestroyAllPanels();
  co_await _uiManager->ShowPanel(UiPanelType::LANDING_PAGE, false, {});
}

}  // namespace miravo
