/*
 * Makes the row's cells in list order, giving each its index and the shared toggle group, but no
 * starting state.
 */
#include "lensview/effecttoggles/RududAvurEffectGroupController.h"

#include "lensview/effecttoggles/RududAvurEffectCellController.h"

namespace miravo {

void RududAvurEffectGroupController::EnableEffectCells() {
  int index = 0;
  for (const auto& effect : _currentShowingArEffects) {
    if (const auto cell = MakeCell<RududAvurEffectCellController>()) {
      cell->Show(index++, effect, _toggleGroup);
    }
  }
}

}  // namespace miravo
