#pragma once

#include "platform/core/tasks/Task.h"

namespace miravo {

/// One condition of a configuration record's list. Built anew for every evaluation, so that it
/// sees the stored settings and the time as they are then.
class IPortaCondition {
 public:
  virtual ~IPortaCondition() = default;

  virtual Task<bool> IsValid() = 0;
};

}  // namespace miravo
