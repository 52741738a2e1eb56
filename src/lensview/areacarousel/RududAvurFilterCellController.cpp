/*
 * Lets a carousel cell decide about shooting from a stored tracking flag: the tracking handler
 * sets it, and the two queries combine it with the effect's direction when the shared cell code
 * asks.
 */
#include "lensview/areacarousel/RududAvurFilterCellController.h"

#include "ar/state/IArStatusManager.h"
#include "lensview/signals/LensViewStateHandler.h"

namespace miravo {

void RududAvurFilterCellController::Init(const std::string& filterId,
                                         Ref<RududAvurArFilterData> arFilterData,
                                         Ref<IFilterController> filterController) {
  InitCell(filterId, std::move(arFilterData), std::move(filterController));
}

void RududAvurFilterCellController::OnClose() { CloseCell(static_cast<bool>(_arStatusManager)); }

bool RududAvurFilterCellController::CanTakePhoto() const {
  return _isTracking && !_lensViewStateHandler->IsShowingHalfDeck && IsEffectForward();
}

// Leaves the half deck out, so the border can be at its tracking width while `CanTakePhoto` is
// false.
bool RududAvurFilterCellController::IsShowingTrackingBorder() const {
  return _isTracking && IsEffectForward();
}

void RududAvurFilterCellController::OnTrackingStateChanged(ArTrackingState newState,
                                                           ArTrackingState prevState) {
  // Stored before the base handler runs, so that a query made from there sees the new state.
  _isTracking = newState == ArTrackingState::Tracked;
  AreaFilterCell::OnTrackingStateChanged(newState, prevState);
}

}  // namespace miravo
