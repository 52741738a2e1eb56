#pragma once

#include "lensview/areacarousel/AreaFilterCarousel.h"

namespace miravo {

class ISystemStateManager;
class IUIManager;

/// The carousel of the choose-magic panel: one card per magic of the current area. Swiping or
/// tapping an unselected card selects its magic; tapping the selected card switches the system
/// to `Active` and closes the panel, revealing the lens view below.
class RududAvurChooseMagicController final : public AreaFilterCarousel {
 public:
  /// Fills the carousel; done once the cards exist and the selection is centred.
  Task<> Setup(AreaFilters enabledArFilters);

  void ChooseFilter(const std::string& filterId, Callback<void()> onCenterCellClicked) override;

  void Inject(const Injector& inject) override;

 protected:
  Ref<IAreaFilterCellController> CellOf(const SceneObject& cell) const override;

 private:
  Task<> UpdateSelection();

  Ref<IUIManager> _uiManager;
  Ref<ISystemStateManager> _systemStateManager;
};

}  // namespace miravo
