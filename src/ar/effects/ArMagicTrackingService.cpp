/*
 * Links system, tracking and filter changes to the effect's state and to where the visitor is
 * directed. Initialize subscribes to three events and Dispose removes them; in between, the
 * handlers and the two public setters read the shared status and report changes back to it. Aiming
 * is left to the effect handler, which is asked again whenever the filter, the area or the
 * tracking changes.
 */
#include "ar/effects/ArMagicTrackingService.h"

#include "ar/effects/IArEffectHandler.h"
#include "ar/state/IArStatusManager.h"
#include "platform/core/base/Log.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

ArMagicTrackingService::ArMagicTrackingService(Ref<IArStatusManager> arStatusManager,
                                               Ref<ISystemStateManager> systemStateManager,
                                               Ref<IArEffectHandler> effectHandler)
    : _arStatusManager(std::move(arStatusManager)),
      _systemStateManager(std::move(systemStateManager)),
      _effectHandler(std::move(effectHandler)) {}

void ArMagicTrackingService::Initialize() {
  _systemStateManager->OnSystemStateChanged.Add(this,
                                                &ArMagicTrackingService::OnSystemStateChanged);
  _arStatusManager->OnTrackingStateChanged.Add(this,
                                               &ArMagicTrackingService::OnTrackingStateChanged);
  _arStatusManager->OnSelectedFilterChanged.Add(this,
                                                &ArMagicTrackingService::OnSelectedFilterChanged);
  Log::Info("[ArMagicTrackingService] Initialized and subscribed to ArStatusManager");
}

void ArMagicTrackingService::Tick() { _arStatusManager->OnTick(); }

void ArMagicTrackingService::Dispose() {
  // The events belong to other objects, so each subscription made in Initialize needs its removal
  // here, or they could still call this service once it is gone.
  _systemStateManager->OnSystemStateChanged.RemoveAll(this);
  _arStatusManager->OnTrackingStateChanged.RemoveAll(this);
  _arStatusManager->OnSelectedFilterChanged.RemoveAll(this);
  Log::Info("[ArMagicTrackingService] Disposed and unsubscribed from ArStatusManager");
}

void ArMagicTrackingService::ChangeArMagic(const std::string& filterId) {
  // Choosing the current filter again neither reports nor aims anew.
  if (_arStatusManager->CurrentStatus()->SelectedFilterId == filterId) return;
  // The report comes before the aiming, because the handler aims at the selected filter.
  _arStatusManager->ReportFilterChange(filterId);
  _effectHandler->SetTargetTrackingViewTransform();
}

void ArMagicTrackingService::SetCurrentAreaTarget(Ref<SceneObject> areaTarget) {
  // The area is handed over first, so that the aiming runs with the new one in place.
  _effectHandler->SetAreaTarget(std::move(areaTarget));
  _effectHandler->SetTargetTrackingViewTransform();
  // An area arriving ends the loading state alone; an effect that is already visible or hidden
  // keeps its state.
  if (_arStatusManager->CurrentStatus()->EffectState == ArEffectState::Loading) {
    _arStatusManager->ReportEffectStateChange(ArEffectState::Ready);
  }
}

void ArMagicTrackingService::OnSystemStateChanged(SystemState state, SystemState /*previous*/) {
  const ArStatusData& status = *_arStatusManager->CurrentStatus();
  switch (state) {
    case SystemState::Active:
      // Showing needs a tracked target and an effect state other than None. From Ready while
      // tracked, Menu reports Hidden, and the next Active reports Visible, as Hidden is not None.
      if (status.TrackingState == ArTrackingState::Tracked &&
          status.EffectState != ArEffectState::None) {
        _arStatusManager->ReportEffectStateChange(ArEffectState::Visible);
      }
      break;
    case SystemState::Menu:
      _arStatusManager->ReportEffectStateChange(ArEffectState::Hidden);
      break;
    default:
      break;
  }
}

void ArMagicTrackingService::OnTrackingStateChanged(ArTrackingState state,
                                                    ArTrackingState /*previous*/) {
  // Gaining tracking aims again, while losing it leaves the last target set; the effect's state is
  // not changed here either way.
  if (state == ArTrackingState::Tracked) _effectHandler->SetTargetTrackingViewTransform();
}

void ArMagicTrackingService::OnSelectedFilterChanged(std::string /*filterId*/,
                                                     std::string /*previous*/) {
  _effectHandler->SetTargetTrackingViewTransform();
}

}  // namespace miravo
