/*
 * Passes the shared services up to the base manager and keeps the tracking service, which it can
 * stop but leaves to each edition to start.
 */
#include "ar/editions/AreaGameManager.h"

#include "ar/area/AreaTargetTrackingService.h"

namespace miravo {

AreaGameManager::AreaGameManager(Ref<IUIManager> uiManager,
                                 Ref<AreaTargetTrackingService> trackingService,
                                 Ref<IExposureController> exposureController,
                                 Ref<ISystemStateManager> systemStateManager,
                                 Ref<UserGlobalSetting> userGlobalSetting,
                                 Ref<AppLifeCycleManager> appLifeCycleManager,
                                 Ref<IConfigLoader> configLoader)
    : EditionGameManager(std::move(uiManager), std::move(exposureController),
                         std::move(systemStateManager), std::move(userGlobalSetting),
                         std::move(appLifeCycleManager), std::move(configLoader)),
      _trackingService(std::move(trackingService)) {}

// The base calls this both on leaving and after a failed start, so it can run when the service's
// own start never finished or was never reached.
void AreaGameManager::StopTracking() { _trackingService->StopService(); }

}  // namespace miravo
