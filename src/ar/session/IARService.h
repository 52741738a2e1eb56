#pragma once

#include "ar/session/IObjectTarget.h"
#include "platform/core/tasks/Event.h"
#include "platform/core/tasks/Task.h"
#include "platform/inject/Service.h"

namespace miravo {

/// The AR session as a whole.
class IARService {
 public:
  virtual ~IARService() = default;

  /// Once the session runs, after each start.
  Event<> OnServiceStarted;
  /// Completes once the camera runs and tracking has begun.
  virtual Task<> StartService() = 0;
  /// Completes at once.
  virtual Task<> StopService() = 0;
};

/// The AR session, which also loads the targets to track.
class IObjectTargetService : public IARService {
 public:
  using Extends = TypeList<IARService>;

  /// None, with an error logged, for a definition that this session cannot load. A dataset that
  /// cannot be read fails the task.
  virtual Task<Ref<IObjectTarget>> LoadObjectTargetAsync(
      Ref<IObjectTargetDefinition> definition) = 0;
};

}  // namespace miravo
