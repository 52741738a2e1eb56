/*
 * Adds the two bases and their two transform-related variants to the app-wide component registry
 * in a single call.
 */
#include "gameplay/gamification/GamificationComponents.h"

#include "gameplay/gamification/GamificationSetup.h"
#include "platform/scene/templates/ComponentRegistry.h"

namespace miravo {

void RegisterGamificationComponents() {
  AppWide<ComponentRegistry>()
      .Add<GamificationSetupBase, GamificationSetupTransformRelated, TouchPresetBase,
           TransformRelatedTouchPreset>();
}

}  // namespace miravo
