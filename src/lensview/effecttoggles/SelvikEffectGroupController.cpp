/*
 * Makes the row's cells and marks the one whose effect the current area target has enabled for the
 * selected filter.
 */
#include "lensview/effecttoggles/SelvikEffectGroupController.h"

#include "ar/area/AreaTargetTrackingService.h"
#include "ar/area/IAreaTarget.h"
#include "ar/state/IArStatusManager.h"
#include "lensview/effecttoggles/SelvikEffectCellController.h"
#include "platform/core/base/Log.h"

namespace miravo {

void SelvikEffectGroupController::EnableEffectCells() {
  const Ref<IAreaTarget> areaTarget = _areaTargetTrackingService->GetCurrentAreaTarget();
  if (!areaTarget) {
    Log::Error("Current trackable target is not a SelvikAreaTarget.");
    return;
  }
  const int enabledIndex =
      areaTarget->GetEnabledEffectIndex(_arStatusManager->CurrentStatus()->SelectedFilterId);
  int index = 0;
  for (const auto& effect : _currentShowingArEffects) {
    if (const auto cell = MakeCell<SelvikEffectCellController>()) {
      // Compares list positions: with three effects and an enabledIndex of 1, the cells get false,
      // true and false. An index outside the list leaves them all off.
      cell->Show(index, effect, _toggleGroup, index == enabledIndex);
      ++index;
    }
  }
}

}  // namespace miravo
