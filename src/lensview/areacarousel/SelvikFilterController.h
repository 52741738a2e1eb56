#pragma once

#include "lensview/areacarousel/AreaFilterCarousel.h"

namespace miravo {

class ISelvikSignageController;

/// The venue lens view's carousel: the magic carousel, which also points the signage at every
/// tapped magic and forgets its cells when it closes.
class SelvikFilterController final : public AreaFilterCarousel {
 public:
  /// As `RududAvurFilterController::Init`.
  void Init(AreaFilters enabledArFilters);
  void OnClose() override;

  /// Shows the magic's signage, selected or not, then as the magic carousel.
  void ChooseFilter(const std::string& filterId, Callback<void()> onCenterCellClicked) override;

  void Inject(const Injector& inject) override;

 protected:
  /// A panel without a magic, or no tracking service, is logged and changes nothing.
  void InvokeLensViewChangeArFilter(int currentIndex, int prevIndex) override;
  Ref<IAreaFilterCellController> CellOf(const SceneObject& cell) const override;

 private:
  Ref<ISelvikSignageController> _signageController;
};

}  // namespace miravo
