#include "shell/lifecycle/GameStarter.h"

#include <iostream>

#include "ar/state/ISystemStateManager.h"
#include "content/progress/DownloadCanvasHandler.h"
#include "content/update/PatchUpdateManager.h"
#include "content/update/PatchUpdateSignalBus.h"
#include "hostbridge/messaging/NativeMessageBroker.h"
#include "platform/render/Screen.h"
#include "shell/lifecycle/SceneLoader.h"
#include "shell/startup/UserGlobalSetting.h"
#include "ui/framework/IUIManager.h"

namespace miravo {

GameStarter::GameStarter(Ref<PatchUpdateManager> patchUpdateManager, Ref<IUIManager> uiManager,
                         Ref<SceneLoader> sceneLoader, Ref<UserGlobalSetting> userGlobalSetting,
                         Ref<ISystemStateManager> systemStateManager,
                         Ref<DownloadCanvasHandler> downloadCanvasHandler,
                         Ref<PatchUpdateSignalBus> signalBus)
    : _patchUpdateManager(std::move(patchUpdateManager)),
      _uiManager(std::move(uiManager)),
      _sceneLoader(std::move(sceneLoader)),
      _userGlobalSetting(std::move(userGlobalSetting)),
      _systemStateManager(std::move(systemStateManager)),
      _downloadCanvasHandler(std::move(downloadCanvasHandler)),
      _signalBus(std::move(signalBus)) {}

void GameStarter::Initialize() {
  auto& screen = AppWide<Screen>();
  screen.sleepTimeout = Screen::kNeverSleep;
  screen.targetFrameRate = 60;
  NativeMessageBroker::Instance().OnReceivedRestartAppSignal.Add(this,
                                                                 &GameStarter::BackToStartScene);
}

void GameStarter::Dispose() {
  NativeMessageBroker::Instance().OnReceivedRestartAppSignal.Remove(this,
                                                                    &GameStarter::BackToStartScene);
}

void GameStarter::StartApplication() { RunApplication().Forget(); }

Task<> GameStarter::RunApplication() {
  bool isReady = false;
  try {
    isReady = co_await _patchUpdateManager->TryStartUpdate();
  } catch (const CanceledError&) {
    // The app is being left: the lifecycle manager interrupted the update.
    co_return;
  }
  if (!isReady) co_return;
  // Raising a signal never waits for the views, so the update can end while the hand-over to the
  // pre-download panel is still under way. Cleaning up before the views have caught up would leave
  // that panel over the landing page.
  co_await _signalBus->WhenDelivered();
  try {
    _systemStateManager->ReportSystemStateChange(SystemState::LandingPage);
    _downloadCanvasHandler->CleanDownloadCanvas();
    co_await _uiManager->ShowPanel(UiPanelType::LANDING_PAGE, false, nullptr);
  } catch (...) {
    std::cout << "GameStarter: " << Describe(std::current_exception()) << '\n';
    throw;
  }
}

void GameStarter::BackToStartScene() { ReloadMainScene().Forget(); }

Task<> GameStarter::ReloadMainScene() {
  co_await OutliveScope();
  const auto mainMenu =
      SceneNameOf(_userGlobalSetting->StoryBookConfig.Get(), SceneType::MAIN_MENU);
  if (!mainMenu) throw KeyNotFoundError("The storybook's scene mapping has no MAIN_MENU.");
  co_await _uiManager->DestroyAllPanels();
  // A leave for the host app that went ahead meanwhile forgot the storybook: nothing is left to
  // reload, and the host starts the module afresh.
  if (!_userGlobalSetting->StoryBookConfig) co_return;
  co_await _sceneLoader->LoadScene(*mainMenu);
}

}  // namespace miravo
