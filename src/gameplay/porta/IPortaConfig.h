#pragma once

#include <optional>
#include <vector>

#include "platform/core/json/JsonTree.h"

namespace miravo {

/// A configuration object that may be used only while its conditions hold. Each condition maps
/// a kind, such as "DateTimeConditions", to that condition's parameters.
class IPortaConfig {
 public:
  virtual ~IPortaConfig() = default;

  /// None when the file has no list.
  virtual const std::optional<std::vector<JsonTree>>& Conditions() const = 0;
  virtual void SetConditions(std::optional<std::vector<JsonTree>> conditions) = 0;
};

}  // namespace miravo
