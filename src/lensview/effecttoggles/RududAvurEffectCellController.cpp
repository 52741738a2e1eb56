/*
 * Connects a cell's toggle to the shared change-effect signal, leaving the toggle's starting state
 * alone.
 */
#include "lensview/effecttoggles/RududAvurEffectCellController.h"

#include "platform/scene/SceneObject.h"
#include "platform/widgets/controls/Toggle.h"

namespace miravo {

void RududAvurEffectCellController::Show(int index, AreaTargetEffectJsonModel model,
                                         Ref<ToggleGroup> toggleGroup) {
  // Without a state, ShowCell never calls SetIsOn, so showing the cell sends no signal of its own;
  // Forget lets the caller go on before the icon is loaded.
  ShowCell(index, std::move(model), std::move(toggleGroup), std::nullopt).Forget();
}

void RududAvurEffectCellController::Hide() {
  if (_toggle) _toggle->OnValueChanged.Clear();
  Owner().SetActive(false);
}

void RududAvurEffectCellController::FireChangeRududAvurEffect(bool isOn) { SendChangeEffect(isOn); }

void RududAvurEffectCellController::ListenToToggle() {
  _toggle->OnValueChanged.Add(this, &RududAvurEffectCellController::FireChangeRududAvurEffect);
}

}  // namespace miravo
