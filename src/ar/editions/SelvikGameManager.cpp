/*
 * Prepares the venue edition's start in a fixed order: system state, lens-view settings,
 * post-process profile, tracking, then the scanning report. The base class awaits the whole
 * sequence before it turns on the exposure.
 */
#include "ar/editions/SelvikGameManager.h"

#include "ar/area/AreaTargetTrackingService.h"
#include "ar/area/SelvikAreaTarget.h"
#include "ar/camera/IPostProcessProfile.h"
#include "ar/state/IArStatusManager.h"
#include "ar/state/ISystemStateManager.h"
#include "content/config/IConfigLoader.h"

namespace miravo {

SelvikGameManager::SelvikGameManager(
    Ref<IUIManager> uiManager, Ref<AreaTargetTrackingService> trackingService,
    Ref<IExposureController> exposureController, Ref<ISystemStateManager> systemStateManager,
    Ref<UserGlobalSetting> userGlobalSetting, Ref<AppLifeCycleManager> appLifeCycleManager,
    Ref<IPostProcessProfile> postProcessProfile, Ref<IConfigLoader> configLoader,
    Ref<IArStatusManager> arStatusManager)
    : AreaGameManager(std::move(uiManager), std::move(trackingService),
                      std::move(exposureController), std::move(systemStateManager),
                      std::move(userGlobalSetting), std::move(appLifeCycleManager),
                      std::move(configLoader)),
      _postProcessProfile(std::move(postProcessProfile)),
      _arStatusManager(std::move(arStatusManager)) {}

Task<> SelvikGameManager::StartTracking() {
  _systemStateManager->ReportSystemStateChange(SystemState::Active);
  // If this load throws, tracking is never started and the base class shows its start error.
  const auto lensViewSetting = co_await _configLoader->GetAsync<LensViewSettingDataModel>(false);
  // Setup returns no task, so there is nothing to await here and the start does not depend on the
  // profile's outcome.
  _postProcessProfile->Setup(lensViewSetting);
  co_await _trackingService->StartService<SelvikAreaTarget>();
  // Reported after the await, so scanning is not announced for a tracking service that failed to
  // start.
  _arStatusManager->ReportTrackingStateChange(ArTrackingState::Scanning);
}

}  // namespace miravo
