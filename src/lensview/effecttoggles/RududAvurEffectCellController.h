#pragma once

#include "lensview/effecttoggles/EffectToggleCell.h"

namespace miravo {

/// One toggle of the magic lens view's effect row.
class RududAvurEffectCellController final : public EffectToggleCell {
 public:
  /// Starts showing the cell without waiting.
  void Show(int index, AreaTargetEffectJsonModel model, Ref<ToggleGroup> toggleGroup);
  /// Removes every listener of the toggle and hides the cell.
  void Hide();
  void FireChangeRududAvurEffect(bool isOn);

 protected:
  void ListenToToggle() override;
};

}  // namespace miravo
