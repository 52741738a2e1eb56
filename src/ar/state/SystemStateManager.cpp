/*
 * Stores both states before raising, so a handler that reads the manager back sees the change
 * already made.
 */
#include "ar/state/SystemStateManager.h"

namespace miravo {

void SystemStateManager::ReportSystemStateChange(SystemState state) {
  const SystemState previous = _currentState;
  _currentState = state;
  _previousState = previous;
  OnSystemStateChanged.Raise(state, previous);
}

void SystemStateManager::Dispose() { OnSystemStateChanged.Clear(); }

}  // namespace miravo
