#pragma once

#include "platform/core/tasks/Event.h"

namespace miravo {

/// Where the visitor is in the application.
enum class SystemState {
  None = 0,
  Init = 1,
  Loading = 2,
  LandingPage = 3,
  Permission = 4,
  Menu = 5,
  Active = 6,
  Pause = 7,
};

/// Whether the storybook's bundles are surely in place in `state`. A leave in the middle of the
/// update pauses the module before they are, so a pause does not count.
inline bool IsStorybookInPlace(SystemState state) {
  return state >= SystemState::LandingPage && state != SystemState::Pause;
}

/// The application's state, which the update, the start-up, the AR start and the editions report.
/// Lives as long as the storybook's container.
class ISystemStateManager {
 public:
  virtual ~ISystemStateManager() = default;

  virtual SystemState CurrentState() const = 0;
  virtual SystemState PreviousState() const = 0;

  /// The current state becomes the previous one, then the change is raised, also when the state is
  /// reported again. A handler's error reaches the reporter, and the later handlers are skipped.
  virtual void ReportSystemStateChange(SystemState state) = 0;

  /// Gives the new state, then the previous one.
  Event<SystemState, SystemState> OnSystemStateChanged;
};

}  // namespace miravo
