#include "lensview/effecttoggles/RududAvurEffectGroupController.h"

#include "lensview/effecttoggles/RududAvurEffectCellController.h"
#include "platform/core/base/Log.h"
#include "platform/inject/Container.h"
#include "platform/scene/templates/Template.h"

namespace miravo {

void RududAvurEffectGroupController::EnableEffectCells() {
  int index = 0;
  for (const auto& effect : _currentShowingArEffects) {
    const Ref<SceneObject> made = _container->Instantiate(*_cellTemplate, Owner());
    const auto cell = made->GetComponent<RududAvurEffectCellController>();
    if (!cell) {
      Log::Error("Prefab " + _cellTemplate->Path() +
                 " does not have the expected RududAvurEffectCellController component.");
      made->Destroy();
      continue;
    }
    cell->Show(index++, effect, _toggleGroup);
    _showingCellControllers.emplace_back(cell);
  }
}

}  // namespace miravo
