#pragma once

#include <vector>

#include "content/config/ArConfigModels.h"
#include "platform/core/base/TypeName.h"
#include "platform/inject/Injector.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

class AreaTargetTrackingService;
class Container;
class EffectToggleCell;
class IArStatusManager;
class Template;
class ToggleGroup;

/// What the area lens views' effect rows share: one mutually exclusive toggle per effect of the
/// selected magic, in list order, each with the effect's icon; switching one on asks the area
/// target to show that effect instead. The twins (`RududAvurEffectGroupController`,
/// `SelvikEffectGroupController`) differ in how they make a cell.
///
/// Sits on the row's object, whose toggle group makes the toggles exclusive. Every show replaces
/// all cells, so it may be called again at any time; a cell lives until the next hide.
class EffectToggleGroup : public Component, public IInjectable {
 public:
  /// Hides the row, keeps the effects, makes their cells and shows the row.
  void ShowEffectToggleGroup(const std::vector<AreaTargetEffectJsonModel>& arEffects);
  /// Destroys the cells and hides the row. A destroyed cell is gone from the toggle group at once.
  void HideEffectToggleGroup();

  const std::vector<AreaTargetEffectJsonModel>& CurrentShowingArEffects() const {
    return _currentShowingArEffects;
  }
  const std::vector<Ref<EffectToggleCell>>& ShowingCells() const { return _showingCellControllers; }

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;

 protected:
  /// Makes the cells of `_currentShowingArEffects` under the row.
  virtual void EnableEffectCells() = 0;

  /// A new cell under the row, counted among the live ones; none, logged, when the cell template
  /// has no `Cell`.
  template <class Cell>
  Ref<Cell> MakeCell() {
    const Ref<SceneObject> made = InstantiateCell();
    Ref<Cell> cell = made->GetComponent<Cell>();
    if (!cell) {
      DiscardCell(*made, TypeName<Cell>());
      return nullptr;
    }
    _showingCellControllers.emplace_back(cell);
    return cell;
  }

  Ref<Template> _cellTemplate;
  std::vector<AreaTargetEffectJsonModel> _currentShowingArEffects;
  std::vector<Ref<EffectToggleCell>> _showingCellControllers;
  Ref<ToggleGroup> _toggleGroup;

  Ref<Container> _container;
  Ref<AreaTargetTrackingService> _areaTargetTrackingService;
  Ref<IArStatusManager> _arStatusManager;

 private:
  Ref<SceneObject> InstantiateCell();
  void DiscardCell(SceneObject& made, const std::string& cellType);
};

}  // namespace miravo
