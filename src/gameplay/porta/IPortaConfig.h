#pragma once

#include <optional>
#include <vector>

#include "platform/core/json/JsonTree.h"
#include "platform/core/lifetime/Ref.h"

namespace miravo {

class Container;
class IPortaCondition;

/// A configuration object that may be used only while its conditions hold. Each condition maps
/// a kind, such as "DateTimeConditions", to that condition's parameters.
class IPortaConfig {
 public:
  virtual ~IPortaConfig() = default;

  /// None when the file has no list.
  virtual const std::optional<std::vector<JsonTree>>& Conditions() const = 0;
  virtual void SetConditions(std::optional<std::vector<JsonTree>> conditions) = 0;

  /// The conditions of the list, in its order, each injected from `container`. The kinds are
  /// "DateTimeConditions", "PlayerPrefsCondition" and "WeatherConditions"; any other key adds
  /// nothing. A record without a list is given an empty one. Throws `JsonError` when a
  /// condition's parameters do not fit it.
  std::vector<Ref<IPortaCondition>> GetConditions(Container& container);
  /// The same, injecting nothing: a day/night condition then never holds.
  std::vector<Ref<IPortaCondition>> GetConditions();

 private:
  std::vector<Ref<IPortaCondition>> BuildConditions(Container* container);
};

}  // namespace miravo
