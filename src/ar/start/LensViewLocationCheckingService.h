#pragma once

#include <vector>

#include "ar/session/IArTrackingService.h"
#include "ar/start/RangeChecker.h"
#include "hostbridge/messaging/HostLifeCycleEventSignalBus.h"
#include "hostbridge/permissions/IPermissionService.h"
#include "platform/core/tasks/Task.h"
#include "platform/inject/Service.h"
#include "ui/framework/IUIManager.h"

namespace miravo {

/// Checks again, each time the host app resumes the module, that the visitor may still play:
/// with the location service off it pauses tracking, and out of the park it also opens the
/// out-of-range page. It runs whatever screen is open. A singleton of the storybook scene, bound
/// by the AR editions' modules.
class LensViewLocationCheckingService : public Service<IInitializable, IDisposable> {
 public:
  /// `arTrackingServices` are those of the storybook's edition; each is paused.
  LensViewLocationCheckingService(Ref<RangeChecker> rangeChecker, Ref<IUIManager> uiManager,
                                  Ref<IServiceAvailabilityChecker> serviceAvailabilityChecker,
                                  Ref<HostLifeCycleEventSignalBus> hostLifeCycleEventSignalBus,
                                  std::vector<Ref<IArTrackingService>> arTrackingServices);

  void Initialize() override;
  void Dispose() override;

 private:
  void CheckPlayerLocation();
  Task<> CheckPlayerLocationAsync();
  void PauseTracking();

  Ref<RangeChecker> _rangeChecker;
  Ref<IUIManager> _uiManager;
  Ref<IServiceAvailabilityChecker> _serviceAvailabilityChecker;
  Ref<HostLifeCycleEventSignalBus> _hostLifeCycleEventSignalBus;
  std::vector<Ref<IArTrackingService>> _arTrackingServices;
};

}  // namespace miravo
