/*
 * Keeps the system state and the one before it, both `None` until the first report. Reporting the
 * same state twice leaves the two equal, so the older one is forgotten.
 */
#pragma once

#include "ar/state/ISystemStateManager.h"
#include "platform/inject/Service.h"

namespace miravo {

class SystemStateManager : public Service<ISystemStateManager, IDisposable> {
 public:
  SystemState CurrentState() const override { return _currentState; }
  SystemState PreviousState() const override { return _previousState; }

  void ReportSystemStateChange(SystemState state) override;

  /// Forgets every handler.
  void Dispose() override;

 private:
  SystemState _currentState = SystemState::None;
  SystemState _previousState = SystemState::None;
};

}  // namespace miravo
