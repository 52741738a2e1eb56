/*
 * Replaces a row's cells whenever a new list of effects is shown. The list is stored first, then
 * the subclass reads it in EnableEffectCells and makes its cells through MakeCell, which records
 * them for the next hide to retire.
 */
#include "lensview/effecttoggles/EffectToggleGroup.h"

#include "ar/area/AreaTargetTrackingService.h"
#include "ar/state/IArStatusManager.h"
#include "lensview/effecttoggles/EffectToggleCell.h"
#include "platform/core/base/Log.h"
#include "platform/inject/Container.h"
#include "platform/scene/templates/Template.h"
#include "platform/widgets/controls/Toggle.h"

namespace miravo {

void EffectToggleGroup::Inject(const Injector& inject) {
  inject(_container, _areaTargetTrackingService, _arStatusManager);
}

void EffectToggleGroup::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("_cellTemplate", _cellTemplate);
}

void EffectToggleGroup::ShowEffectToggleGroup(
    const std::vector<AreaTargetEffectJsonModel>& arEffects) {
  if (!_toggleGroup) _toggleGroup = Owner().GetComponent<ToggleGroup>();
  // Retires the old cells before the subclass adds new ones to the emptied list. It also
  // deactivates the row, which is why the row is activated again only at the end.
  HideEffectToggleGroup();
  _currentShowingArEffects = arEffects;
  EnableEffectCells();
  Owner().SetActive(true);
}

void EffectToggleGroup::HideEffectToggleGroup() {
  for (const auto& cell : _showingCellControllers) {
    if (cell) cell->Retire();
  }
  _showingCellControllers.clear();
  Owner().SetActive(false);
}

Ref<SceneObject> EffectToggleGroup::InstantiateCell() {
  return _container->Instantiate(*_cellTemplate, Owner());
}

void EffectToggleGroup::DiscardCell(SceneObject& made, const std::string& cellType) {
  Log::Error("Prefab " + _cellTemplate->Root().Name() + " does not have the expected " + cellType +
             " component.");
  made.Destroy();
}

}  // namespace miravo
