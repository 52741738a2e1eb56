#pragma once

#include <map>
#include <string>

#include "platform/inject/Injector.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

class Carousel;
class Container;
class FilterCellController;
class IArStatusManager;
class IConfigLoader;
class LensViewFilterProvider;
class Template;

/// The lens carousel of the image edition's lens view: one cell per lens whose conditions hold,
/// in configured order. The centred cell is the selected lens, which this reports to the AR status;
/// a tap on it is the shutter (see `FilterCellController`).
///
/// Sits on the carousel's object, inside the lens view's template, which calls `Init` once per
/// opening and `OnClose` when it closes. The cells are made from `_filterCellTemplate`.
class FilterController : public Component, public IInjectable {
 public:
  /// Binds the carousel, subscribes, and starts filling it without waiting.
  void Init();
  /// Makes one cell per valid lens, after emptying the maps; the cells of an earlier fill must be
  /// gone by then (`OnClose`). Then shows the arrows for the lens selected at that moment.
  Task<> InstantiateFilterItemCell();
  /// Asks the carousel to move the lens's cell to the middle; nothing for a lens without a cell.
  void SnapToFilterButton(const std::string& filterId);
  /// Destroys the cells, returns the carousel to its first panel and unsubscribes.
  void OnClose();

  /// The live cells, by lens id.
  const std::map<std::string, Ref<FilterCellController>>& Cells() const {
    return _filterCellControllerDict;
  }

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;

 private:
  void BindUi();
  void SetupEvent();
  Task<> Setup();
  void InvokeLensViewChange(int currentIndex, int prevIndex);
  void OnSelectedFilterChanged(const std::string& newFilterId, const std::string& prevFilterId);

  Ref<Template> _filterCellTemplate;

  Ref<Container> _container;
  Ref<LensViewFilterProvider> _lensViewFilterProvider;
  Ref<IConfigLoader> _configLoader;
  Ref<IArStatusManager> _arStatusManager;
  Ref<Carousel> _carousel;

  std::map<std::string, Ref<FilterCellController>> _filterCellControllerDict;
  std::map<std::string, int> _filterItemIndexDict;
  std::map<int, std::string> _filterIndexItemDict;
};

}  // namespace miravo
