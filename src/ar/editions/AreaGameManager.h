#pragma once

#include "ar/editions/IGameManager.h"
#include "platform/core/base/DateTime.h"
#include "platform/inject/Service.h"

namespace miravo {

class AppLifeCycleManager;
class AreaTargetTrackingService;
class IConfigLoader;
class IExposureController;
class ISystemStateManager;
class UIManager;
struct UserGlobalSetting;

/// What the two area editions' managers share: the exposure, the settling wait, the lens view
/// over the loading panel, and leaving. A start that fails stops the tracking, closes the loading
/// panel and shows the unexpected-error panel over the landing page, as the image edition does;
/// the start flow still gets the error. Each edition says how its tracking starts and what it
/// opens above the lens view.
class AreaGameManager : public Service<IGameManager> {
 public:
  /// How long the loading panel stays once tracking runs, in game time.
  static constexpr Seconds SettleTime{0.5};

  AreaGameManager(Ref<UIManager> uiManager, Ref<AreaTargetTrackingService> trackingService,
                  Ref<IExposureController> exposureController,
                  Ref<ISystemStateManager> systemStateManager,
                  Ref<UserGlobalSetting> userGlobalSetting,
                  Ref<AppLifeCycleManager> appLifeCycleManager, Ref<IConfigLoader> configLoader);

  Task<> StartService() override;
  void Exit() override { ExitAsync().Forget(); }

 protected:
  /// Up to a running tracking service with the edition's area target.
  virtual Task<> StartTracking() = 0;
  /// Once the lens view is open.
  virtual Task<> AfterLensView() { co_return; }

  Ref<UIManager> _uiManager;
  Ref<AreaTargetTrackingService> _trackingService;
  Ref<ISystemStateManager> _systemStateManager;
  Ref<IConfigLoader> _configLoader;

 private:
  Task<> StartGame();
  Task<> ExitAsync();
  Task<> ShowStartError();
  void LeaveToHostApp();

  Ref<IExposureController> _exposureController;
  Ref<UserGlobalSetting> _userGlobalSetting;
  Ref<AppLifeCycleManager> _appLifeCycleManager;
};

}  // namespace miravo
