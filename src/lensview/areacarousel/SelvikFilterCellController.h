#pragma once

#include "lensview/areacarousel/AreaFilterCell.h"

namespace miravo {

/// A cell of the venue lens view's carousel. It can shoot while an effect plays and lies ahead;
/// it keeps no tracking flag.
class SelvikFilterCellController final : public AreaFilterCell, public ISelvikFilterCellController {
 public:
  void Init(const std::string& filterId, Ref<RududAvurArFilterData> arFilterData,
            Ref<IFilterController> filterController) override;
  void OnClose() override;

 protected:
  bool CanTakePhoto() const override;
  bool IsShowingTrackingBorder() const override;
};

}  // namespace miravo
