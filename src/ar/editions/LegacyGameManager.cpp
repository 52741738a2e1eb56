/*
 * Fills in the start and stop steps of the shared flow with the image tracking service, and adds
 * nothing after the lens view.
 */
#include "ar/editions/LegacyGameManager.h"

#include "ar/imagetarget/ImageTargetArService.h"
#include "ar/state/ISystemStateManager.h"

namespace miravo {

LegacyGameManager::LegacyGameManager(Ref<IUIManager> uiManager,
                                     Ref<ImageTargetArService> imageTargetArService,
                                     Ref<IExposureController> exposureController,
                                     Ref<ISystemStateManager> systemStateManager,
                                     Ref<UserGlobalSetting> userGlobalSetting,
                                     Ref<AppLifeCycleManager> appLifeCycleManager,
                                     Ref<IConfigLoader> configLoader)
    : EditionGameManager(std::move(uiManager), std::move(exposureController),
                         std::move(systemStateManager), std::move(userGlobalSetting),
                         std::move(appLifeCycleManager), std::move(configLoader)),
      _imageTargetArService(std::move(imageTargetArService)) {}

Task<> LegacyGameManager::StartTracking() {
  // Reported before the await, so the state is already active while the image tracking is still
  // starting, and stays reported if that start fails.
  _systemStateManager->ReportSystemStateChange(SystemState::Active);
  co_await _imageTargetArService->StartService();
}

// Also called by the base after a failed start, even when the image service's StartService is what
// threw.
void LegacyGameManager::StopTracking() { _imageTargetArService->StopService(); }

}  // namespace miravo
