#pragma once

#include "lensview/areacarousel/AreaFilterCarousel.h"

namespace miravo {

/// The magic lens view's carousel of the current area's magics. A tap on a cell that is not
/// selected selects its magic at once and centres it; a tap on the centred cell is the shutter
/// or the half-deck toggle (`RududAvurFilterCellController`).
class RududAvurFilterController final : public AreaFilterCarousel {
 public:
  /// Called each time the lens view (re)builds its lens list, after `OnClose` of the last fill.
  /// Starts filling without waiting.
  void Init(AreaFilters enabledArFilters);

  void ChooseFilter(const std::string& filterId, Callback<void()> onCenterCellClicked) override;

 protected:
  Ref<IAreaFilterCellController> CellOf(const SceneObject& cell) const override;
};

}  // namespace miravo
