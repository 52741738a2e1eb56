#pragma once

#include "gameplay/porta/IPortaConfig.h"
#include "platform/core/tasks/Task.h"

namespace miravo {

/// Says whether a configuration record is in force now: when it has no conditions, or when every
/// one of them holds. Conditions are evaluated in list order, and the first that fails ends the
/// evaluation. An error while building or evaluating one fails the task.
class IPorta {
 public:
  virtual ~IPorta() = default;

  /// Injects each condition from `container`, and awaits them one after another. A null record
  /// is valid.
  virtual Task<bool> IsValid(Ref<Container> container, Ref<IPortaConfig> config) = 0;

  /// Injects nothing, and is done when it returns: for the start-up, before any storybook's
  /// container exists. A day/night condition does not hold here.
  virtual Task<bool> IsValid(Ref<IPortaConfig> config) = 0;
};

}  // namespace miravo
