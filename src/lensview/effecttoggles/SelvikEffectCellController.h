#pragma once

#include "lensview/effecttoggles/EffectToggleCell.h"

namespace miravo {

/// One toggle of the venue lens view's effect row. Once its icon is in place it is switched on
/// or off to `isEnabled`; switching the enabled effect on sends its index, so the area target
/// shows that effect again from its start.
class SelvikEffectCellController final : public EffectToggleCell {
 public:
  /// Starts showing the cell without waiting.
  void Show(int index, AreaTargetEffectJsonModel model, Ref<ToggleGroup> toggleGroup,
            bool isEnabled);
  /// Removes its own toggle listener and hides the cell.
  void Hide();
  void FireChangeSelvikEffect(bool isOn);

 protected:
  void ListenToToggle() override;
};

}  // namespace miravo
