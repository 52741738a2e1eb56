#pragma once

#include "hostbridge/analytics/ValueContent.h"

namespace miravo {

/// Relays analytics events to the host, which tracks them. Nothing comes back.
class IAAManager {
 public:
  virtual ~IAAManager() = default;

  /// Replaces the storybook's wildcards in the record itself, which keeps the replaced texts.
  virtual void FireAnalyticEvent(ValueContent& value) = 0;
};

}  // namespace miravo
