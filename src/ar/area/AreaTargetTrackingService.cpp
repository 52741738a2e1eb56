/*
 * Makes tracked area models, switches between them and times the prompts raised while scanning
 * finds nothing. The data provider picks a settings entry, the factory turns it into an object,
 * and ChangeAreaTarget selects it and hands it to the magic tracking service. Observation starts
 * later, in ResumeTracking, which runs on a change to Scanning and again after the host app
 * resumes. These steps share the table of made targets and the selected key, and
 * GetCurrentAreaTarget joins the two, so the order in which they change matters. Initialize must
 * come first, since it subscribes the handlers and creates the timers.
 */
#include "ar/area/AreaTargetTrackingService.h"

#include "ar/area/AreaTargetDataProvider.h"
#include "ar/effects/ArMagicTrackingService.h"
#include "ar/session/IARService.h"
#include "ar/state/IArStatusManager.h"
#include "ar/state/ISystemStateManager.h"
#include "content/config/IConfigLoader.h"
#include "hostbridge/messaging/HostLifeCycleEventSignalBus.h"
#include "platform/core/base/Log.h"
#include "platform/core/loop/Waits.h"
#include "platform/tracking/session/TrackingSession.h"
#include "shell/lifecycle/IToBeFixedCleaner.h"

namespace miravo {

AreaTargetTrackingService::AreaTargetTrackingService(
    Ref<IARService> arService, Ref<IConfigLoader> configLoader,
    Ref<IAreaTargetFactory> areaTargetFactory, Ref<AreaTargetDataProvider> dataProvider,
    Ref<ArMagicTrackingService> magicTrackingService,
    Ref<HostLifeCycleEventSignalBus> hostLifeCycleEventSignalBus,
    Ref<IArStatusManager> arStatusManager, Ref<ISystemStateManager> systemStateManager,
    Ref<IToBeFixedCleaner> cleaner)
    : _arService(std::move(arService)),
      _configLoader(std::move(configLoader)),
      _areaTargetFactory(std::move(areaTargetFactory)),
      _dataProvider(std::move(dataProvider)),
      _magicTrackingService(std::move(magicTrackingService)),
      _hostLifeCycleEventSignalBus(std::move(hostLifeCycleEventSignalBus)),
      _arStatusManager(std::move(arStatusManager)),
      _systemStateManager(std::move(systemStateManager)),
      _cleaner(std::move(cleaner)) {}

// Returns before the settings are read, so ticks and state changes can arrive while the timers are
// still absent. Each use of a timer checks for that.
void AreaTargetTrackingService::Initialize() { InitializeAsync().Forget(); }

// Subscribes before the first co_await, so a pause, resume or tracking change during the settings
// load is still handled. If the load fails, the subscriptions stay and the timers remain absent,
// which leaves the prompts silent.
Task<> AreaTargetTrackingService::InitializeAsync() {
  _hostLifeCycleEventSignalBus->OnAppPauseSignal.Add(this, &AreaTargetTrackingService::OnAppPause);
  _hostLifeCycleEventSignalBus->OnAppResumeSignal.Add(this,
                                                      &AreaTargetTrackingService::OnAppResume);
  _arStatusManager->OnTrackingStateChanged.Add(this,
                                               &AreaTargetTrackingService::OnTrackingStateChanged);
  const auto settings =
      co_await _configLoader->GetAsync<RududAvurSettingDataRepositoryModel>(false);
  // The two timers run side by side, not one after the other. With a tip time of 10 and an error
  // time of 30, the alert comes 10 seconds into the scan and the timeout at 30, not at 40.
  _preTimeoutAlertTimer.emplace(settings->ScanningTipTriggerTimeInSeconds,
                                Callback<void()>(this, [this] { OnPreTimeoutAlert.Raise(); }));
  _scanTimeoutTimer.emplace(settings->ScanningErrorTriggerTimeInSeconds,
                            Callback<void()>(this, [this] { OnSearchTargetTimeout.Raise(); }));
  Log::Info("[AreaTargetTrackingService] Initialized and subscribed to ArStatusManager");
}

void AreaTargetTrackingService::Dispose() {
  if (_arStatusManager) _arStatusManager->OnTrackingStateChanged.RemoveAll(this);
  _hostLifeCycleEventSignalBus->OnAppPauseSignal.RemoveAll(this);
  _hostLifeCycleEventSignalBus->OnAppResumeSignal.RemoveAll(this);
  Log::Info("[AreaTargetTrackingService] Disposed and unsubscribed from ArStatusManager");
}

// Outside Scanning, or in the menu, the timers get no tick and keep their count, so time spent
// there does not bring a prompt nearer.
void AreaTargetTrackingService::Tick() {
  if (_arStatusManager->CurrentStatus()->TrackingState != ArTrackingState::Scanning ||
      _systemStateManager->CurrentState() == SystemState::Menu) {
    return;
  }
  if (_preTimeoutAlertTimer) _preTimeoutAlertTimer->Tick();
  if (_scanTimeoutTimer) _scanTimeoutTimer->Tick();
}

// The session start is awaited before any model is made, so when it fails no target is created and
// the effect state is not touched.
Task<> AreaTargetTrackingService::Start(AreaTargetAdder add) {
  co_await _arService->StartService();
  co_await InstantiateDefault(add);
}

Task<> AreaTargetTrackingService::InstantiateDefault(AreaTargetAdder add) {
  _arStatusManager->ReportEffectStateChange(ArEffectState::Loading);
  const std::optional<AreaTargetResult> result = co_await _dataProvider->GetDefaultAreaTarget();
  if (!result) {
    throw NoAreaTargetError(
        "No area target of this storybook can be tracked now: the conditions of every entry of "
        "\"AreaTargets\" in the area settings fail. Give one entry conditions that hold.");
  }
  // The replacement is made before the old target is looked up. If the factory fails, the table,
  // the selection and the old target are as they were.
  const AreaTargetTrackable trackable =
      co_await _areaTargetFactory->Instantiate(result->AreaTargetModel, add);
  if (const auto replaced = _areaTargets.find(result->Id); replaced != _areaTargets.end()) {
    // This reference keeps the old target alive after its table entry is erased, so DestroyObj can
    // run once the table no longer offers it to GetCurrentAreaTarget.
    const Ref<IAreaTarget> old = replaced->second;
    _areaTargets.erase(replaced);
    // Left selected, the new one would never be handed to the effect handler, which would go on
    // aiming at the destroyed one's anchors.
    if (_selectedAreaTargetId == result->Id) _selectedAreaTargetId.reset();
    old->DestroyObj();
  }
  _areaTargets[result->Id] = trackable.AreaTarget;
  _cleaner->RegisterGameObject(trackable.AreaTarget->gameObj());
  // When another key was live, this stops that target. When the replaced one was live, its
  // selection was cleared above, so the call does not return early and the new object is handed
  // on.
  ChangeAreaTarget(result->Id);
  _magicTrackingService->ChangeArMagic(trackable.DefaultSelectedFilterId);
  _arStatusManager->ReportEffectStateChange(ArEffectState::Ready);
}

// Reuses a target already in the table and otherwise makes one, so switching back to a model made
// earlier needs no second load. The previous model stays in the table, stopped but not destroyed,
// until StopService or a replacement by InstantiateDefault.
Task<> AreaTargetTrackingService::ToggleDaylight(AreaTargetAdder add, bool dayModelEnabled) {
  _arStatusManager->ReportEffectStateChange(ArEffectState::Loading);
  const std::optional<AreaTargetResult> result =
      co_await _dataProvider->GetAreaTargetData(dayModelEnabled);
  if (!result) {
    throw NoAreaTargetError(Format(
        "This storybook has no {0} model: no entry of \"AreaTargets\" in the area settings has a "
        "day-or-night condition for it.",
        dayModelEnabled ? "day" : "night"));
  }
  // Copied before ChangeArMagic and the later awaits, so the choice below rests on the magic
  // selected at this point. If "b" was selected and the model's valid filters are "a" and "c", the
  // model's default is taken; if "b" is among them, it is kept.
  const std::string rememberedFilterId = _arStatusManager->CurrentStatus()->SelectedFilterId;
  if (_areaTargets.contains(result->Id)) {
    const AreaFilters filters =
        co_await _dataProvider->GetValidSupportedArFilters(result->AreaTargetModel);
    if (filters.contains(rememberedFilterId)) {
      _magicTrackingService->ChangeArMagic(rememberedFilterId);
    } else {
      _magicTrackingService->ChangeArMagic(
          co_await _dataProvider->GetDefaultSelectedArFilterId(result->AreaTargetModel));
    }
  } else {
    const AreaTargetTrackable trackable =
        co_await _areaTargetFactory->Instantiate(result->AreaTargetModel, add);
    _areaTargets[result->Id] = trackable.AreaTarget;
    const AreaFilters filters =
        co_await _dataProvider->GetValidSupportedArFilters(result->AreaTargetModel);
    _magicTrackingService->ChangeArMagic(filters.contains(rememberedFilterId)
                                             ? rememberedFilterId
                                             : trackable.DefaultSelectedFilterId);
  }
  // Asking for the model that is already live ends up here with equal keys: the magic may have
  // been set again, but the target is not stopped and OnAreaTargetChanged is not raised.
  if (_selectedAreaTargetId != result->Id) ChangeAreaTarget(result->Id);
  _arStatusManager->ReportEffectStateChange(ArEffectState::Ready);
}

void AreaTargetTrackingService::ChangeAreaTarget(const std::optional<std::string>& areaTargetId) {
  if (areaTargetId == _selectedAreaTargetId) return;
  // Must come before the key changes, because GetCurrentAreaTarget looks up whatever key is
  // selected. After the assignment it would return the new target, and the old one would go on
  // being observed.
  if (const Ref<IAreaTarget> current = GetCurrentAreaTarget()) current->StopArTracking();
  _selectedAreaTargetId = areaTargetId;
  const Ref<IAreaTarget> next = GetCurrentAreaTarget();
  // An empty selection, or a key missing from the table, hands over null. Listeners of
  // OnAreaTargetChanged run after this, so they find the new selection in place.
  _magicTrackingService->SetCurrentAreaTarget(next ? next->gameObj() : nullptr);
  OnAreaTargetChanged.Raise();
}

Ref<IAreaTarget> AreaTargetTrackingService::GetCurrentAreaTarget() const {
  if (!_selectedAreaTargetId) return nullptr;
  const auto found = _areaTargets.find(*_selectedAreaTargetId);
  return found == _areaTargets.end() ? nullptr : found->second;
}

void AreaTargetTrackingService::StopService() {
  _systemStateManager->ReportSystemStateChange(SystemState::Pause);
  _arService->StopService().Forget();
  // Taken out first, since destroying one may report states whose handlers read the table.
  const auto areaTargets = std::exchange(_areaTargets, {});
  // While these calls run the key is still selected but the table is empty, so a handler that asks
  // for the current target gets null and not one being destroyed.
  for (const auto& [id, areaTarget] : areaTargets) areaTarget->DestroyObj();
  _selectedAreaTargetId.reset();
}

void AreaTargetTrackingService::Pause() {
  PauseTimers();
  _systemStateManager->ReportSystemStateChange(SystemState::Pause);
}

void AreaTargetTrackingService::InvokeOnAreaTargetTracked() {
  _arStatusManager->ReportTrackingStateChange(ArTrackingState::Tracked);
  PauseTimers();
}

// The change to Scanning also reaches OnTrackingStateChanged, which restarts both timers, so a
// loss begins a full new wait instead of continuing the old one.
void AreaTargetTrackingService::InvokeOnAreaTargetLostTracked() {
  _arStatusManager->ReportTrackingStateChange(ArTrackingState::Scanning);
  ResumeTimers();
}

void AreaTargetTrackingService::OnTrackingStateChanged(ArTrackingState state,
                                                       ArTrackingState /*previous*/) {
  switch (state) {
    // ResumeTracking sets the counts back, then ResumeTimers lifts a pause left by Tracked or
    // Paused.
    case ArTrackingState::Scanning:
      ResumeTracking();
      ResumeTimers();
      break;
    case ArTrackingState::Tracked:
    case ArTrackingState::Paused:
      PauseTimers();
      break;
    default:
      break;
  }
}

void AreaTargetTrackingService::ResumeTracking() {
  // Comes before the early returns, so the prompts count afresh even when the session is not ready
  // or nothing is selected.
  RestartTimers();
  TrackingSession& session = AppWide<TrackingSession>();
  if (!session.IsInitialized()) {
    Log::Warning(
        "[AreaTargetTrackingService] The AR tracking SDK is not initialised or not enabled: "
        "resuming tracking may fail.");
    return;
  }
  DevicePoseTracker& devicePose = session.DevicePose();
  if (devicePose.IsActive() && devicePose.isEnabled) devicePose.Reset();
  if (!_selectedAreaTargetId) {
    Log::Warning("_selectedAreaTargetId is Null!");
    return;
  }
  if (const Ref<IAreaTarget> current = GetCurrentAreaTarget()) {
    current->StartArTracking();
  } else {
    Log::Warning("No SelectedTrackableTargetId not contain selected SelectedTrackableTargetId");
  }
}

void AreaTargetTrackingService::OnAppPause() {
  _arStatusManager->ReportTrackingStateChange(ArTrackingState::Paused);
}

Task<> AreaTargetTrackingService::ResumeAfterHost() {
  if (_systemStateManager->CurrentState() == SystemState::Menu) co_return;
  _arStatusManager->ReportTrackingStateChange(ArTrackingState::Scanning);
  co_await Delay(0.1s);
  ResumeTracking();
}

void AreaTargetTrackingService::RestartTimers() {
  if (_preTimeoutAlertTimer) _preTimeoutAlertTimer->Restart();
  if (_scanTimeoutTimer) _scanTimeoutTimer->Restart();
}

void AreaTargetTrackingService::PauseTimers() {
  if (_preTimeoutAlertTimer) _preTimeoutAlertTimer->Pause();
  if (_scanTimeoutTimer) _scanTimeoutTimer->Pause();
}

void AreaTargetTrackingService::ResumeTimers() {
  if (_preTimeoutAlertTimer) _preTimeoutAlertTimer->Resume();
  if (_scanTimeoutTimer) _scanTimeoutTimer->Resume();
}

}  // namespace miravo
