#pragma once

#include <string>

#include "ar/filters/LensViewFilterProvider.h"
#include "content/config/ArConfigModels.h"
#include "platform/core/lifetime/Ref.h"

namespace miravo {

class IAreaTarget;

/// The magics of one area target that hold now, by filter id in the order the area lists them.
using AreaFilters = LensViewFilterProvider::ValidFilters<RududAvurArFilterData>;

/// One entry of the area-target settings: its key and its model, which shares the settings'
/// lifetime.
struct AreaTargetResult {
  std::string Id;
  Ref<AreaTargetModel> AreaTargetModel;
};

/// What the factory made of an area-target model.
struct AreaTargetTrackable {
  /// The filter to select first; empty when the default index names none.
  std::string DefaultSelectedFilterId;
  Ref<IAreaTarget> AreaTarget;
};

}  // namespace miravo
