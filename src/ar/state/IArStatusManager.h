#pragma once

#include <string>

#include "ar/state/ArStatusData.h"
#include "platform/core/tasks/Event.h"

namespace miravo {

/// Holds the AR status and announces each change with the new value first and the previous one
/// second, synchronously and in subscription order. Some changes cascade, after the reported
/// event: tracking found shows an effect that waits, tracking lost or paused hides a visible one,
/// and the system state starts and stops tracking. A handler may report again; a handler's error
/// reaches the reporter, and skips the later handlers and the cascade.
///
/// Exists in the storybooks that bind an AR edition, and lives as long as their container.
class IArStatusManager {
 public:
  virtual ~IArStatusManager() = default;

  /// The live record, never replaced: a reference taken once stays current.
  virtual const Ref<ArStatusData>& CurrentStatus() const = 0;
  /// The record before the last update. It is kept as the same live record, since every listener
  /// gets the previous values in its event.
  virtual const Ref<ArStatusData>& PreviousStatus() const = 0;

  Event<ArTrackingState, ArTrackingState> OnTrackingStateChanged;
  Event<ArEffectState, ArEffectState> OnEffectStateChanged;
  Event<std::string, std::string> OnSelectedFilterChanged;
  /// Of the signage target.
  Event<SignageDirection, SignageDirection> OnSignageDirectionChanged;
  /// Of the effect target.
  Event<SignageDirection, SignageDirection> OnEffectDirectionChanged;

  /// Asks the direction provider where the signage target and then the effect target lie, and
  /// announces each that changed. The area editions call it once a frame.
  virtual void OnTick() = 0;

  /// Announced also when the state is the same.
  virtual void ReportTrackingStateChange(ArTrackingState state) = 0;
  /// Announced also when the state is the same.
  virtual void ReportEffectStateChange(ArEffectState state) = 0;
  /// Announced only when the id differs.
  virtual void ReportFilterChange(std::string filterId) = 0;
};

}  // namespace miravo
