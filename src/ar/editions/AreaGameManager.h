/*
 * Sits between the shared start and exit flow and the area editions, supplying the stop half of
 * tracking; StartTracking stays pure, so the class is still abstract.
 */
#pragma once

#include "ar/editions/EditionGameManager.h"

namespace miravo {

class AreaTargetTrackingService;

/// What the two area editions' managers share: their tracking service.
class AreaGameManager : public EditionGameManager {
 public:
  AreaGameManager(Ref<IUIManager> uiManager, Ref<AreaTargetTrackingService> trackingService,
                  Ref<IExposureController> exposureController,
                  Ref<ISystemStateManager> systemStateManager,
                  Ref<UserGlobalSetting> userGlobalSetting,
                  Ref<AppLifeCycleManager> appLifeCycleManager, Ref<IConfigLoader> configLoader);

 protected:
  void StopTracking() override;

  // Protected because each edition's StartTracking starts it with its own target type.
  Ref<AreaTargetTrackingService> _trackingService;
};

}  // namespace miravo
