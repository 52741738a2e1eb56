#pragma once

#include "ar/editions/EditionGameManager.h"

namespace miravo {

class ImageTargetArService;

/// Runs the image edition: active at once, it starts the image tracking and opens the lens view
/// over the loading panel. A single instance of the image storybook's scene.
class LegacyGameManager : public EditionGameManager {
 public:
  LegacyGameManager(Ref<IUIManager> uiManager, Ref<ImageTargetArService> imageTargetArService,
                    Ref<IExposureController> exposureController,
                    Ref<ISystemStateManager> systemStateManager,
                    Ref<UserGlobalSetting> userGlobalSetting,
                    Ref<AppLifeCycleManager> appLifeCycleManager, Ref<IConfigLoader> configLoader);

 protected:
  Task<> StartTracking() override;
  void StopTracking() override;

 private:
  Ref<ImageTargetArService> _imageTargetArService;
};

}  // namespace miravo
