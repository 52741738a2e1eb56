#pragma once

#include "platform/core/tasks/Task.h"
#include "platform/inject/Service.h"

namespace miravo {

class DownloadCanvasHandler;
class ISystemStateManager;
class IUIManager;
class PatchUpdateManager;
class PatchUpdateSignalBus;
class SceneLoader;
struct UserGlobalSetting;

/// Starts the storybook scene: runs the content update and opens the landing page, and reloads
/// the storybook's main scene when the host asks for a restart ("LoadStartScene"). A single
/// instance of the storybook scene; it hears the host's restart request only between its
/// initialise and dispose hooks.
class GameStarter : public Service<IInitializable, IDisposable> {
 public:
  GameStarter(Ref<PatchUpdateManager> patchUpdateManager, Ref<IUIManager> uiManager,
              Ref<SceneLoader> sceneLoader, Ref<UserGlobalSetting> userGlobalSetting,
              Ref<ISystemStateManager> systemStateManager,
              Ref<DownloadCanvasHandler> downloadCanvasHandler,
              Ref<PatchUpdateSignalBus> signalBus);

  /// Keeps the screen on, asks for 60 frames a second and listens for the restart request.
  void Initialize() override;
  void Dispose() override;

  /// Updates the content and, once it is ready and the download views have followed the update to
  /// its end, opens the landing page. A cancelled or failed update stops there: the download views
  /// show the failure and call this again on retry. Nobody awaits it.
  void StartApplication();
  /// Closes every panel and reloads the storybook's main scene through the loading scene.
  void BackToStartScene();

 private:
  Task<> RunApplication();
  Task<> ReloadMainScene();

  Ref<PatchUpdateManager> _patchUpdateManager;
  Ref<IUIManager> _uiManager;
  Ref<SceneLoader> _sceneLoader;
  Ref<UserGlobalSetting> _userGlobalSetting;
  Ref<ISystemStateManager> _systemStateManager;
  Ref<DownloadCanvasHandler> _downloadCanvasHandler;
  Ref<PatchUpdateSignalBus> _signalBus;
};

}  // namespace miravo
