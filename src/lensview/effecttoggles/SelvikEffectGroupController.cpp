#include "lensview/effecttoggles/SelvikEffectGroupController.h"

#include "ar/area/AreaTargetTrackingService.h"
#include "ar/area/IAreaTarget.h"
#include "ar/state/IArStatusManager.h"
#include "lensview/effecttoggles/SelvikEffectCellController.h"
#include "platform/core/base/Log.h"
#include "platform/inject/Container.h"
#include "platform/scene/templates/Template.h"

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
    const Ref<SceneObject> made = _container->Instantiate(*_cellTemplate, Owner());
    const auto cell = made->GetComponent<SelvikEffectCellController>();
    if (!cell) {
      Log::Error("Prefab " + _cellTemplate->Path() +
                 " does not have the expected SelvikEffectCellController component.");
      made->Destroy();
      continue;
    }
    cell->Show(index, effect, _toggleGroup, index == enabledIndex);
    _showingCellControllers.emplace_back(cell);
    ++index;
  }
}

}  // namespace miravo
