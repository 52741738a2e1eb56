#pragma once

#include <optional>

#include "ar/direction/IEffectDirectionProvider.h"
#include "ar/state/IArStatusManager.h"
#include "ar/state/ISystemStateManager.h"
#include "platform/inject/Service.h"

namespace miravo {

/// Listens to the system state from `Initialize` to `Dispose`: entering `None` or `Init` stops
/// tracking, and entering `Active` starts scanning.
class ArStatusManager : public Service<IArStatusManager, IInitializable, IDisposable> {
 public:
  ArStatusManager(Ref<IEffectDirectionProvider> effectDirectionProvider,
                  Ref<ISystemStateManager> systemStateManager);

  const Ref<ArStatusData>& CurrentStatus() const override { return _currentStatus; }
  const Ref<ArStatusData>& PreviousStatus() const override { return _previousStatus; }

  void OnTick() override;
  void ReportTrackingStateChange(ArTrackingState state) override;
  void ReportEffectStateChange(ArEffectState state) override;
  void ReportFilterChange(std::string filterId) override;

  /// Announced only when the direction differs.
  void ReportSignageDirectionChange(SignageDirection direction);
  void ReportEffectDirectionChange(SignageDirection direction);

  void Initialize() override;
  /// Stops listening, and forgets every handler of its own events.
  void Dispose() override;

 private:
  /// Polls the signage direction, then the effect direction, and reports each that changed.
  void UpdateViewingStatus();
  struct StatusChange {
    std::optional<ArTrackingState> trackingState;
    std::optional<ArEffectState> effectState;
    std::optional<std::string> selectedFilterId;
    std::optional<SignageDirection> signageDirection;
    std::optional<SignageDirection> effectDirection;
  };

  void UpdateStatus(StatusChange change);
  void HandleTrackingStateTransition(ArTrackingState state);
  void HandleEffectStateTransition(ArEffectState state);
  void HandleSystemStateChange(SystemState state, SystemState previous);

  Ref<IEffectDirectionProvider> _effectDirectionProvider;
  Ref<ISystemStateManager> _systemStateManager;
  Ref<ArStatusData> _currentStatus = Make<ArStatusData>();
  Ref<ArStatusData> _previousStatus = Make<ArStatusData>();
};

}  // namespace miravo
