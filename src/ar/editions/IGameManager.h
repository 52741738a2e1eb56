#pragma once

#include "platform/core/tasks/Task.h"

namespace miravo {

/// Runs one AR edition's experience: starts it once the AR start flow has let the visitor in, and
/// ends it when the visitor leaves the lens view. A singleton of the storybook scene, bound by the
/// edition's module. Main thread only.
class IGameManager {
 public:
  virtual ~IGameManager() = default;

  /// Starts tracking; done once the lens view is open. The edition closes the loading panel.
  virtual Task<> StartService() = 0;
  /// Starts leaving the experience, and returns at once.
  virtual void Exit() = 0;
};

}  // namespace miravo
