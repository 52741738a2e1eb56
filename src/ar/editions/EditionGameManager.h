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
struct UserGlobalSetting;

/// What the three editions' managers share: after the edition's tracking runs, the exposure, the
/// settling wait, the lens view over the loading panel; and leaving. A start that fails stops the
/// tracking, closes the loading panel and shows the unexpected-error panel over the landing page:
/// its button goes back to the host app, and closing it leaves the visitor on the landing page.
/// The start flow still gets the error. Each edition says how its tracking starts and stops, and
/// what it opens above the lens view.
class EditionGameManager : public Service<IGameManager> {
 public:
  /// How long the loading panel stays once tracking runs, in game time.
  static constexpr Seconds SettleTime{0.5};

  EditionGameManager(Ref<IUIManager> uiManager, Ref<IExposureController> exposureController,
                     Ref<ISystemStateManager> systemStateManager,
                     Ref<UserGlobalSetting> userGlobalSetting,
                     Ref<AppLifeCycleManager> appLifeCycleManager, Ref<IConfigLoader> configLoader);

  Task<> StartService() override;
  void Exit() override { ExitAsync().Forget(); }

 protected:
  /// Reports the edition's first system state, and starts its tracking.
  virtual Task<> StartTracking() = 0;
  /// Now.
  virtual void StopTracking() = 0;
  /// Once the lens view is open.
  virtual Task<> AfterLensView() { co_return; }

  Ref<IUIManager> _uiManager;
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
