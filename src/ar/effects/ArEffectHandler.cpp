/*
 * Aims the direction provider at the selected filter's view target and clears the signage target
 * in the same call.
 */
#include "ar/effects/ArEffectHandler.h"

#include "ar/direction/IEffectDirectionProvider.h"
#include "platform/scene/Transform.h"

namespace miravo {

void ArEffectHandler::SetTargetTrackingViewTransform() {
  const RududAvurArFilterData* const filter = SelectedFilter();
  if (!filter) return;
  _directionProvider->SetTrackingTarget(ViewTargetOf(*filter));
  _directionProvider->SetTrackingSignageTarget(nullptr);
}

}  // namespace miravo
