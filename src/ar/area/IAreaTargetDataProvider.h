#pragma once

#include <string>

#include "ar/area/AreaTargetRecords.h"
#include "platform/core/tasks/Task.h"

namespace miravo {

/// Answers from the area editions' settings ("rududAvurSetting"), read once per storybook scene.
/// Every call fails with the configuration loader's error when the storybook has no such settings.
class IAreaTargetDataProvider {
 public:
  virtual ~IAreaTargetDataProvider() = default;

  virtual Task<> LoadModel() = 0;
  /// The filters that the model lists and that hold now, in the model's order.
  virtual Task<AreaFilters> GetValidSupportedArFilters(Ref<AreaTargetModel> model) = 0;
  /// The valid supported filter at the settings' default index; "" when there is none there.
  virtual Task<std::string> GetDefaultSelectedArFilterId(Ref<AreaTargetModel> model) = 0;
};

}  // namespace miravo
