/*
 * Extends the shared carousel with two services: a tap goes to the signage before the selection is
 * settled, and a change of panel is looked up in the index table and passed to the magic tracking
 * service. Injecting and closing run the base's version first and then add a step.
 */
#include "lensview/areacarousel/SelvikFilterController.h"

#include "ar/effects/ArMagicTrackingService.h"
#include "lensview/areacarousel/IAreaFilterCellController.h"
#include "lensview/signage/ISelvikSignageController.h"
#include "platform/core/base/Format.h"
#include "platform/widgets/controls/Carousel.h"

namespace miravo {

void SelvikFilterController::Inject(const Injector& inject) {
  AreaFilterCarousel::Inject(inject);
  inject(_signageController);
}

void SelvikFilterController::Init(AreaFilters enabledArFilters) {
  InitCarousel(std::move(enabledArFilters));
}

void SelvikFilterController::ChooseFilter(const std::string& filterId,
                                          Callback<void()> onCenterCellClicked) {
  _signageController->ShowFilter(filterId);
  if (SelectOrCentre(filterId)) onCenterCellClicked();
}

void SelvikFilterController::InvokeLensViewChangeArFilter(int currentIndex, int /*prevIndex*/) {
  const auto found = IndexToFilter().find(currentIndex);
  // Either failure ends here with the same message, so the log alone does not tell which one it
  // was.
  if (found == IndexToFilter().end() || !_areaTargetMagicArService) {
    Log::Error(Format("Could not find filter ID for index {0} or LensViewSceneManager is null.",
                      currentIndex));
    return;
  }
  _areaTargetMagicArService->ChangeArMagic(found->second);
}

void SelvikFilterController::OnClose() {
  AreaFilterCarousel::OnClose();
  // Emptied last, so the entries are still there while the base closes.
  _cellControllerDict.clear();
}

Ref<IAreaFilterCellController> SelvikFilterController::CellOf(const SceneObject& cell) const {
  return cell.GetComponent<ISelvikFilterCellController>();
}

}  // namespace miravo
