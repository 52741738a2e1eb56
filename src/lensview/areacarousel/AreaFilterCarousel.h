#pragma once

#include <map>
#include <string>

#include "ar/area/AreaTargetRecords.h"
#include "lensview/areacarousel/IFilterController.h"
#include "platform/inject/Injector.h"
#include "platform/scene/Component.h"

namespace miravo {

class ArMagicTrackingService;
class Carousel;
class Container;
class IAreaFilterCellController;
class IArStatusManager;
class Template;

/// What the area editions' carousels share: one panel per enabled magic, made from the cell
/// template in the order of the map, the selected magic in the middle, and the centred panel's
/// magic selected. The twins (`RududAvurFilterController`, `SelvikFilterController`,
/// `RududAvurChooseMagicController`) differ only in the hooks below.
///
/// Sits on the carousel's object. Its owner fills it (`Init` or `Setup` of a twin) and calls
/// `OnClose` before it goes away; every fill replaces all cells, closed or not.
class AreaFilterCarousel : public Component, public IInjectable, public IFilterController {
 public:
  /// Closes every cell and removes its panel, centres panel 0 and unsubscribes. Nothing when the
  /// carousel was never filled; a second call before the next fill removes no more panels than
  /// there are.
  virtual void OnClose();

  Ref<SceneObject> gameObject() const override;

  /// The live cells, by filter id.
  const std::map<std::string, Ref<IAreaFilterCellController>>& Cells() const {
    return _cellControllerDict;
  }
  const Ref<Carousel>& GetCarousel() const { return _carousel; }

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;

 protected:
  /// The lens views' `Init`: binds, subscribes and starts filling without waiting.
  void InitCarousel(AreaFilters enabledArFilters);
  /// Closes the cells of an earlier fill, keeps the map and takes the carousel component.
  void BindUi(AreaFilters enabledArFilters);
  /// Adds `InvokeLensViewChangeArFilter` to the panel-centred event of the carousel, if found.
  void SetupEvent();
  Task<> Setup();
  /// Makes one cell per enabled magic, then, on an active carousel, centres the selection one
  /// frame later.
  Task<> InstantiateFilterItems();
  /// Centres the selected magic's panel; panel 1 when nothing is selected yet.
  Task<> GoToPanel();
  Task<> GoToPanelWaitAFrame();
  /// Selects the magic of the centred panel.
  virtual void InvokeLensViewChangeArFilter(int currentIndex, int prevIndex);
  /// Selects `filterId` and centres it when it is not the selected magic; true when it was.
  bool SelectOrCentre(const std::string& filterId);
  /// The cell component of a panel made from the cell template; none when it has none.
  virtual Ref<IAreaFilterCellController> CellOf(const SceneObject& cell) const = 0;

  void OnEnable() override;

  const std::map<int, std::string>& IndexToFilter() const { return _filterIndexItemDict; }

  Ref<Template> _cellTemplate;

  Ref<Container> _diContainer;
  Ref<ArMagicTrackingService> _areaTargetMagicArService;
  Ref<IArStatusManager> _arStatusManager;

  AreaFilters _arFilters;
  Ref<Carousel> _carousel;
  std::map<std::string, Ref<IAreaFilterCellController>> _cellControllerDict;
  std::map<std::string, int> _filterItemIndexDict;
  std::map<int, std::string> _filterIndexItemDict;
  bool _isInitialized = false;
};

}  // namespace miravo
