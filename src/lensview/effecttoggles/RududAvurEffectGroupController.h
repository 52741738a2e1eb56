#pragma once

#include "lensview/effecttoggles/EffectToggleGroup.h"

namespace miravo {

/// The magic lens view's effect row. It chooses no toggle: each starts as its template has it,
/// and nothing is sent until the visitor switches one on.
class RududAvurEffectGroupController final : public EffectToggleGroup {
 protected:
  void EnableEffectCells() override;
};

}  // namespace miravo
