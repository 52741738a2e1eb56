/*
 * Turns reported changes, polled target directions and the system state into updates of one live
 * status record, each followed by its event. A report takes the old value, writes the record
 * through `UpdateStatus`, then raises, so handlers already read the new status. Tracking and
 * effect reports end in a cascade that may show or hide the effect: reporting `Ready` while
 * `Tracked` raises `Ready` from the old state, then `Visible` from `Ready`. System changes have no
 * effect here until `Initialize` has run.
 */
#include "ar/state/ArStatusManager.h"

namespace miravo {

ArStatusManager::ArStatusManager(Ref<IEffectDirectionProvider> effectDirectionProvider,
                                 Ref<ISystemStateManager> systemStateManager)
    : _effectDirectionProvider(std::move(effectDirectionProvider)),
      _systemStateManager(std::move(systemStateManager)) {}

void ArStatusManager::Initialize() {
  _systemStateManager->OnSystemStateChanged.Add(this, &ArStatusManager::HandleSystemStateChange);
}

void ArStatusManager::Dispose() {
  // The system state's event belongs to another service, so only this object's handler comes off
  // it; the events below are its own and are emptied whole.
  _systemStateManager->OnSystemStateChanged.Remove(this, &ArStatusManager::HandleSystemStateChange);
  OnTrackingStateChanged.Clear();
  OnEffectStateChanged.Clear();
  OnSelectedFilterChanged.Clear();
  OnSignageDirectionChanged.Clear();
  OnEffectDirectionChanged.Clear();
}

void ArStatusManager::OnTick() { UpdateViewingStatus(); }

void ArStatusManager::UpdateViewingStatus() {
  const SignageDirection signage = _effectDirectionProvider->GetSignageDirection();
  if (signage != _currentStatus->SignageDirection) ReportSignageDirectionChange(signage);
  // Asked only after the signage handlers have run, so an error from one of them skips this poll
  // until the next tick.
  const SignageDirection effect = _effectDirectionProvider->GetEffectDirection();
  if (effect != _currentStatus->EffectDirection) ReportEffectDirectionChange(effect);
}

void ArStatusManager::ReportTrackingStateChange(ArTrackingState state) {
  const ArTrackingState previous = _currentStatus->TrackingState;
  UpdateStatus({.trackingState = state});
  OnTrackingStateChanged.Raise(state, previous);
  HandleTrackingStateTransition(state);
}

void ArStatusManager::ReportEffectStateChange(ArEffectState state) {
  const ArEffectState previous = _currentStatus->EffectState;
  UpdateStatus({.effectState = state});
  OnEffectStateChanged.Raise(state, previous);
  HandleEffectStateTransition(state);
}

void ArStatusManager::ReportFilterChange(std::string filterId) {
  if (_currentStatus->SelectedFilterId == filterId) return;
  // Copied, since the update overwrites the string in place; `filterId` is copied into the change
  // too, and moved only at its last use.
  std::string previous = _currentStatus->SelectedFilterId;
  UpdateStatus({.selectedFilterId = filterId});
  OnSelectedFilterChanged.Raise(std::move(filterId), std::move(previous));
}

void ArStatusManager::ReportSignageDirectionChange(SignageDirection direction) {
  const SignageDirection previous = _currentStatus->SignageDirection;
  // The poll has made this check already; it is repeated for callers that report a direction
  // themselves.
  if (direction == previous) return;
  UpdateStatus({.signageDirection = direction});
  OnSignageDirectionChanged.Raise(direction, previous);
}

void ArStatusManager::ReportEffectDirectionChange(SignageDirection direction) {
  const SignageDirection previous = _currentStatus->EffectDirection;
  if (direction == previous) return;
  UpdateStatus({.effectDirection = direction});
  OnEffectDirectionChanged.Raise(direction, previous);
}

void ArStatusManager::UpdateStatus(StatusChange change) {
  // Shares the record instead of copying it: from the first update on, both references name one
  // object, and the old values travel only in the events.
  _previousStatus = _currentStatus;
  ArStatusData& status = *_currentStatus;
  if (change.trackingState) status.TrackingState = *change.trackingState;
  if (change.effectState) status.EffectState = *change.effectState;
  if (change.selectedFilterId) status.SelectedFilterId = std::move(*change.selectedFilterId);
  if (change.signageDirection) status.SignageDirection = *change.signageDirection;
  if (change.effectDirection) status.EffectDirection = *change.effectDirection;
}

// The cascades read the status as the handlers of the reported change left it.

void ArStatusManager::HandleTrackingStateTransition(ArTrackingState state) {
  const ArEffectState effect = _currentStatus->EffectState;
  switch (state) {
    case ArTrackingState::None:
    case ArTrackingState::Scanning:
    case ArTrackingState::Paused:
      if (effect == ArEffectState::Visible) ReportEffectStateChange(ArEffectState::Hidden);
      break;
    case ArTrackingState::Tracked:
      // `Loading` is left out: if the effect becomes `Ready` while the target is still tracked,
      // `HandleEffectStateTransition` shows it then.
      if (effect == ArEffectState::Hidden || effect == ArEffectState::Ready) {
        ReportEffectStateChange(ArEffectState::Visible);
      }
      break;
    case ArTrackingState::LoadingPreview:
    case ArTrackingState::Preview:
      break;
  }
}

void ArStatusManager::HandleEffectStateTransition(ArEffectState state) {
  if (state != ArEffectState::Ready || _currentStatus->TrackingState != ArTrackingState::Tracked) {
    return;
  }
  // Written directly, so that showing the effect cascades no further.
  const ArEffectState previous = _currentStatus->EffectState;
  UpdateStatus({.effectState = ArEffectState::Visible});
  OnEffectStateChanged.Raise(ArEffectState::Visible, previous);
}

void ArStatusManager::HandleSystemStateChange(SystemState state, SystemState /*previous*/) {
  const ArTrackingState tracking = _currentStatus->TrackingState;
  switch (state) {
    case SystemState::None:
    case SystemState::Init:
      if (tracking != ArTrackingState::None) ReportTrackingStateChange(ArTrackingState::None);
      break;
    case SystemState::Active:
      // Only from `None`: coming back to `Active` while tracking is `Tracked` or `Paused` keeps
      // that state instead of starting over.
      if (tracking == ArTrackingState::None) ReportTrackingStateChange(ArTrackingState::Scanning);
      break;
    default:
      break;
  }
}

}  // namespace miravo
