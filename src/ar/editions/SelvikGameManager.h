#pragma once

#include "ar/editions/AreaGameManager.h"

namespace miravo {

class IArStatusManager;
class IPostProcessProfile;

/// Runs the venue edition: active at once, with the lens view's post-process look on the AR
/// camera, it tracks the venue and scans. A single instance of the venue storybook's scene.
class SelvikGameManager : public AreaGameManager {
 public:
  SelvikGameManager(Ref<IUIManager> uiManager, Ref<AreaTargetTrackingService> trackingService,
                    Ref<IExposureController> exposureController,
                    Ref<ISystemStateManager> systemStateManager,
                    Ref<UserGlobalSetting> userGlobalSetting,
                    Ref<AppLifeCycleManager> appLifeCycleManager,
                    Ref<IPostProcessProfile> postProcessProfile, Ref<IConfigLoader> configLoader,
                    Ref<IArStatusManager> arStatusManager);

 protected:
  Task<> StartTracking() override;

 private:
  Ref<IPostProcessProfile> _postProcessProfile;
  Ref<IArStatusManager> _arStatusManager;
};

}  // namespace miravo
