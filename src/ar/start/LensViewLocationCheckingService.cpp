/*
 * Ties the host's resume signal to a new location check, and pauses the tracking services when it
 * fails. Initialize and Dispose add and remove the same handler, so signals start checks only
 * between those calls. Each signal launches its own detached check, which may still be waiting
 * when the next begins. A check that passes changes nothing: it does not resume tracking that was
 * paused.
 */
#include "ar/start/LensViewLocationCheckingService.h"

#include "ar/session/IArTrackingService.h"
#include "ar/start/RangeChecker.h"
#include "hostbridge/messaging/HostLifeCycleEventSignalBus.h"
#include "hostbridge/permissions/IPermissionService.h"
#include "ui/framework/IUIManager.h"

namespace miravo {

LensViewLocationCheckingService::LensViewLocationCheckingService(
    Ref<RangeChecker> rangeChecker, Ref<IUIManager> uiManager,
    Ref<IServiceAvailabilityChecker> serviceAvailabilityChecker,
    Ref<HostLifeCycleEventSignalBus> hostLifeCycleEventSignalBus,
    std::vector<Ref<IArTrackingService>> arTrackingServices)
    : _rangeChecker(std::move(rangeChecker)),
      _uiManager(std::move(uiManager)),
      _serviceAvailabilityChecker(std::move(serviceAvailabilityChecker)),
      _hostLifeCycleEventSignalBus(std::move(hostLifeCycleEventSignalBus)),
      _arTrackingServices(std::move(arTrackingServices)) {}

void LensViewLocationCheckingService::Initialize() {
  _hostLifeCycleEventSignalBus->OnAppResumeSignal.Add(
      this, &LensViewLocationCheckingService::CheckPlayerLocation);
}

void LensViewLocationCheckingService::Dispose() {
  _hostLifeCycleEventSignalBus->OnAppResumeSignal.Remove(
      this, &LensViewLocationCheckingService::CheckPlayerLocation);
}

void LensViewLocationCheckingService::CheckPlayerLocation() { CheckPlayerLocationAsync().Forget(); }

Task<> LensViewLocationCheckingService::CheckPlayerLocationAsync() {
  // Comes first because the range check may need a position from the host.
  if (!_serviceAvailabilityChecker->IsLocationServiceAvailable()) co_return PauseTracking();
  if (co_await _rangeChecker->CheckIsInRange()) co_return;
  // Not awaited, so tracking is paused without waiting for the page.
  _uiManager->ShowPanel(UiPanelType::OUT_OF_RANGE_PAGE, false, {}).Forget();
  PauseTracking();
}

void LensViewLocationCheckingService::PauseTracking() {
  for (const auto& tracking : _arTrackingServices) tracking->Pause();
}

}  // namespace miravo
