#pragma once

#include "platform/core/tasks/Task.h"

namespace miravo {

/// The collectible calls that the host performs for the module. A singleton of the storybook
/// scene, bound only where the storybook uses collectibles.
class ICollectibleNativeService {
 public:
  virtual ~ICollectibleNativeService() = default;

  /// Asks the host for the visitor's collection; done once the reply has been announced.
  virtual Task<> GetCollectiblesRequest() = 0;
};

}  // namespace miravo
