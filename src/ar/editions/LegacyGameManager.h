#pragma once

#include "ar/editions/IGameManager.h"
#include "platform/core/base/DateTime.h"
#include "platform/inject/Service.h"

namespace miravo {

class AppLifeCycleManager;
class IConfigLoader;
class IExposureController;
class ISystemStateManager;
class IUIManager;
class ImageTargetArService;
struct UserGlobalSetting;

/// Runs the image edition: starts the image tracking and opens the lens view over the loading
/// panel. A start that fails stops the tracking, closes the loading panel and shows the
/// unexpected-error panel over the landing page: its button goes back to the host app, and
/// closing it leaves the visitor on the landing page. The start flow still gets the error. A
/// single instance of the image storybook's scene.
class LegacyGameManager : public Service<IGameManager> {
 public:
  /// How long the loading panel stays once tracking runs, in game time.
  static constexpr Seconds SettleTime{0.5};

  LegacyGameManager(Ref<IUIManager> uiManager, Ref<ImageTargetArService> imageTargetArService,
                    Ref<IExposureController> exposureController,
                    Ref<ISystemStateManager> systemStateManager,
                    Ref<UserGlobalSetting> userGlobalSetting,
                    Ref<AppLifeCycleManager> appLifeCycleManager, Ref<IConfigLoader> configLoader);

  Task<> StartService() override;
  void Exit() override { ExitAsync().Forget(); }

 private:
  Task<> StartGame();
  Task<> ExitAsync();
  Task<> ShowStartError();
  void LeaveToHostApp();

  Ref<IUIManager> _uiManager;
  Ref<ImageTargetArService> _imageTargetArService;
  Ref<IExposureController> _exposureController;
  Ref<ISystemStateManager> _systemStateManager;
  Ref<UserGlobalSetting> _userGlobalSetting;
  Ref<AppLifeCycleManager> _appLifeCycleManager;
  Ref<IConfigLoader> _configLoader;
};

}  // namespace miravo
