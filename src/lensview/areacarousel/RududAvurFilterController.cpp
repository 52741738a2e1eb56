/*
 * Hands the area's magics to the shared carousel and settles taps: `SelectOrCentre` tells whether
 * the cell's own action is to run, and `CellOf` finds cells by the magic edition's interface.
 */
#include "lensview/areacarousel/RududAvurFilterController.h"

#include "lensview/areacarousel/IAreaFilterCellController.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

void RududAvurFilterController::Init(AreaFilters enabledArFilters) {
  InitCarousel(std::move(enabledArFilters));
}

void RududAvurFilterController::ChooseFilter(const std::string& filterId,
                                             Callback<void()> onCenterCellClicked) {
  if (SelectOrCentre(filterId)) onCenterCellClicked();
}

Ref<IAreaFilterCellController> RududAvurFilterController::CellOf(const SceneObject& cell) const {
  return cell.GetComponent<IRududAvurFilterCellController>();
}

}  // namespace miravo
