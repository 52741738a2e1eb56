/*
 * Connects a cell's toggle to the shared change-effect signal and passes on whether the toggle
 * starts switched on.
 */
#include "lensview/effecttoggles/SelvikEffectCellController.h"

#include "platform/scene/SceneObject.h"
#include "platform/widgets/controls/Toggle.h"

namespace miravo {

void SelvikEffectCellController::Show(int index, AreaTargetEffectJsonModel model,
                                      Ref<ToggleGroup> toggleGroup, bool isEnabled) {
  // ShowCell applies isEnabled only after the icon has loaded and the listener is added, so a cell
  // that starts enabled sends its index then, not during this call.
  ShowCell(index, std::move(model), std::move(toggleGroup), isEnabled).Forget();
}

void SelvikEffectCellController::Hide() {
  if (_toggle) {
    _toggle->OnValueChanged.Remove(this, &SelvikEffectCellController::FireChangeSelvikEffect);
  }
  Owner().SetActive(false);
}

void SelvikEffectCellController::FireChangeSelvikEffect(bool isOn) { SendChangeEffect(isOn); }

void SelvikEffectCellController::ListenToToggle() {
  _toggle->OnValueChanged.Add(this, &SelvikEffectCellController::FireChangeSelvikEffect);
}

}  // namespace miravo
