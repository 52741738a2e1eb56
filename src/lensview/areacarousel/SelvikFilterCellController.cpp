/*
 * Answers both questions of the shared cell code from the current AR status and the effect's
 * direction, read afresh at each call, so there is no state here to keep up to date.
 */
#include "lensview/areacarousel/SelvikFilterCellController.h"

#include "ar/state/IArStatusManager.h"

namespace miravo {

void SelvikFilterCellController::Init(const std::string& filterId,
                                      Ref<RududAvurArFilterData> arFilterData,
                                      Ref<IFilterController> filterController) {
  InitCell(filterId, std::move(arFilterData), std::move(filterController));
}

void SelvikFilterCellController::OnClose() { CloseCell(true); }

bool SelvikFilterCellController::CanTakePhoto() const {
  return _arStatusManager->CurrentStatus()->IsPlayingEffect && IsEffectForward();
}

bool SelvikFilterCellController::IsShowingTrackingBorder() const { return CanTakePhoto(); }

}  // namespace miravo
