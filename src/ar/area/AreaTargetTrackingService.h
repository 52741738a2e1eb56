#pragma once

#include <map>
#include <optional>
#include <string>

#include "ar/area/AreaTargetAdder.h"
#include "ar/session/IArTrackingService.h"
#include "ar/state/ArStatusData.h"
#include "foundation/utilities/Timer.h"
#include "platform/core/tasks/Event.h"
#include "platform/inject/Service.h"

namespace miravo {

class AreaTargetDataProvider;
class ArMagicTrackingService;
class HostLifeCycleEventSignalBus;
class IARService;
class IArStatusManager;
class IConfigLoader;
class ISystemStateManager;
class IToBeFixedCleaner;

/// No area target of the storybook qualifies for the request: none whose conditions hold now,
/// or none that is the day (or night) model.
MIRAVO_ERROR(NoAreaTargetError, InvalidDataError);

/// Runs the tracking of the two area editions. It owns the area targets that it has made, by
/// their settings' key, and keeps one of them live: the default one when it starts, or the day or
/// night model when the lens view asks. While the visitor scans without finding the area, it
/// prompts them twice: `OnPreTimeoutAlert` after the settings' tip time, `OnSearchTargetTimeout`
/// after their error time, both counted from the last report of `Scanning`, outside the menu.
///
/// A single instance of the storybook scene, from `Initialize` to `Dispose`. Main thread only.
class AreaTargetTrackingService
    : public Service<IArTrackingService, IInitializable, ITickable, IDisposable> {
 public:
  AreaTargetTrackingService(Ref<IARService> arService, Ref<IConfigLoader> configLoader,
                            Ref<IAreaTargetFactory> areaTargetFactory,
                            Ref<AreaTargetDataProvider> dataProvider,
                            Ref<ArMagicTrackingService> magicTrackingService,
                            Ref<HostLifeCycleEventSignalBus> hostLifeCycleEventSignalBus,
                            Ref<IArStatusManager> arStatusManager,
                            Ref<ISystemStateManager> systemStateManager,
                            Ref<IToBeFixedCleaner> cleaner);

  /// Starts the AR session and makes the default area target with the edition's component `T`
  /// (`AreaTarget` or `SelvikAreaTarget`), replacing one of the same key. Fails with
  /// `NoAreaTargetError` when no area target's conditions hold, and with the session's or the
  /// factory's error.
  template <class T>
  Task<> StartService() {
    return Start(&IAreaTargetFactory::AddAreaTarget<T>);
  }
  /// Makes the day (or night) model live, making it first if need be, and keeps the selected
  /// magic when the model offers it. Fails with `NoAreaTargetError` when there is no such model.
  template <class T>
  Task<> ToggleDaylightAreaTarget(bool dayModelEnabled) {
    return ToggleDaylight(&IAreaTargetFactory::AddAreaTarget<T>, dayModelEnabled);
  }
  /// Nothing when that area target is live already. The new one is observed from the next
  /// resume of tracking.
  void ChangeAreaTarget(const std::optional<std::string>& areaTargetId);
  /// None when nothing is selected, or the selected key was never made.
  Ref<IAreaTarget> GetCurrentAreaTarget() const;
  /// Reports the system paused and destroys every area target.
  void StopService();
  /// Holds both prompts and reports the system paused; the tracking state stays.
  void Pause() override;

  /// From the live area target.
  void InvokeOnAreaTargetTracked();
  void InvokeOnAreaTargetLostTracked();

  Event<> OnAreaTargetChanged;
  Event<> OnPreTimeoutAlert;
  Event<> OnSearchTargetTimeout;

  void Initialize() override;
  /// Allocates nothing.
  void Tick() override;
  void Dispose() override;

 private:
  Task<> Start(AreaTargetAdder add);
  Task<> ToggleDaylight(AreaTargetAdder add, bool dayModelEnabled);
  Task<> InitializeAsync();
  Task<> InstantiateDefault(AreaTargetAdder add);
  Task<> ResumeAfterHost();
  void ResumeTracking();
  void OnTrackingStateChanged(ArTrackingState state, ArTrackingState previous);
  void OnAppPause();
  void OnAppResume() { ResumeAfterHost().Forget(); }
  void RestartTimers();
  void PauseTimers();
  void ResumeTimers();

  Ref<IARService> _arService;
  Ref<IConfigLoader> _configLoader;
  Ref<IAreaTargetFactory> _areaTargetFactory;
  Ref<AreaTargetDataProvider> _dataProvider;
  Ref<ArMagicTrackingService> _magicTrackingService;
  Ref<HostLifeCycleEventSignalBus> _hostLifeCycleEventSignalBus;
  Ref<IArStatusManager> _arStatusManager;
  Ref<ISystemStateManager> _systemStateManager;
  Ref<IToBeFixedCleaner> _cleaner;

  std::map<std::string, Ref<IAreaTarget>> _areaTargets;
  std::optional<std::string> _selectedAreaTargetId;
  /// Absent until the settings are read.
  std::optional<Timer> _preTimeoutAlertTimer;
  std::optional<Timer> _scanTimeoutTimer;
};

}  // namespace miravo
