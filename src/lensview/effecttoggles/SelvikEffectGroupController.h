#pragma once

#include "lensview/effecttoggles/EffectToggleGroup.h"

namespace miravo {

/// The venue lens view's effect row. It switches on the toggle of the area target's enabled
/// effect, which shows that effect again from its start. Without a current area target the row
/// is shown empty.
class SelvikEffectGroupController final : public EffectToggleGroup {
 protected:
  void EnableEffectCells() override;
};

}  // namespace miravo
