/*
 * Gives the area carousel its choose-magic behaviour: a tap on a card either selects its magic or,
 * if it is selected already, activates the system and closes the panel. Setup binds, subscribes
 * and then fills, and marks the carousel initialized only when the cards exist.
 */
#include "lensview/choosemagic/RududAvurChooseMagicController.h"

#include "ar/effects/ArMagicTrackingService.h"
#include "ar/state/IArStatusManager.h"
#include "ar/state/ISystemStateManager.h"
#include "lensview/areacarousel/IAreaFilterCellController.h"
#include "ui/framework/IUIManager.h"

namespace miravo {

void RududAvurChooseMagicController::Inject(const Injector& inject) {
  AreaFilterCarousel::Inject(inject);
  inject(_uiManager, _systemStateManager);
}

Task<> RududAvurChooseMagicController::Setup(AreaFilters enabledArFilters) {
  BindUi(std::move(enabledArFilters));
  SetupEvent();
  co_await InstantiateFilterItems();
  _isInitialized = true;
}

// With magic "a" selected, a tap on "b" changes the magic, moves the carousel and returns without
// calling the callback. A second tap on "b", once the status names it, takes the path below.
void RududAvurChooseMagicController::ChooseFilter(const std::string& filterId,
                                                  Callback<void()> onCenterCellClicked) {
  if (_arStatusManager->CurrentStatus()->SelectedFilterId != filterId) {
    _areaTargetMagicArService->ChangeArMagic(filterId);
    UpdateSelection().Forget();
    return;
  }
  _systemStateManager->ReportSystemStateChange(SystemState::Active);
  onCenterCellClicked();
  _uiManager->CloseTopPanel().Forget();
}

Task<> RududAvurChooseMagicController::UpdateSelection() { return GoToPanel(); }

// Looks the cell up by the narrower interface of this carousel's cards and returns it as the
// general one.
Ref<IAreaFilterCellController> RududAvurChooseMagicController::CellOf(
    const SceneObject& cell) const {
  return cell.GetComponent<IRududAvurFilterCellController>();
}

}  // namespace miravo
