#pragma once

#include "lensview/areacarousel/AreaFilterCell.h"

namespace miravo {

/// A cell of the magic lens view's carousel. It can shoot while its area is tracked, the half deck
/// is closed and the effect lies ahead; it counts as tracking only after a tracking change that
/// came after its `Init`.
class RududAvurFilterCellController final : public AreaFilterCell,
                                            public IRududAvurFilterCellController {
 public:
  void Init(const std::string& filterId, Ref<RududAvurArFilterData> arFilterData,
            Ref<IFilterController> filterController) override;
  /// Skips the unsubscription when there is no status model.
  void OnClose() override;

  bool IsTracking() const { return _isTracking; }

 protected:
  bool CanTakePhoto() const override;
  bool IsShowingTrackingBorder() const override;
  void OnTrackingStateChanged(ArTrackingState newState, ArTrackingState prevState) override;

 private:
  bool _isTracking = false;
};

}  // namespace miravo
