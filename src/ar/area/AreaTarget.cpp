/*
 * Reacts to changes of the AR status by showing or hiding the selected magic's enabled effect. The
 * base class subscribes the handlers in `Init`; each gets one changed value and reads whatever
 * else it needs from `Status()`.
 */
#include "ar/area/AreaTarget.h"

#include "ar/effects/MagicAnchor.h"
#include "platform/core/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace miravo {

void AreaTarget::ToggleOnEffect() {
  const AreaEffect* const effect = EnabledEffect();
  if (!effect) return;
  FireActivated(*effect);
  if (Status().EffectDirection == SignageDirection::Forward) ShowEffect(*effect);
}

Ref<SceneObject> AreaTarget::EffectParentOf(SceneObject& position, const std::string& tag) {
  const auto anchor = position.GetComponent<MagicAnchor>();
  if (!anchor) {
    Log::Error("MagicAnchor is not found in " + tag + "!!!");
    return nullptr;
  }
  // Without an effect anchor the effects go directly below the position object.
  return anchor->EffectAnchorTransform ? Ref<SceneObject>(anchor->EffectAnchorTransform->Owner())
                                       : Ref<SceneObject>(position);
}

void AreaTarget::OnEffectStateChanged(ArEffectState state, ArEffectState /*previous*/) {
  if (state == ArEffectState::None || state == ArEffectState::Hidden) ToggleOffEffect();
  if (state == ArEffectState::Visible) ToggleOnEffect();
}

void AreaTarget::OnTrackingStateChanged(ArTrackingState state, ArTrackingState /*previous*/) {
  // Leaving these states shows nothing by itself: the effect returns with a later status change or
  // choice.
  if (state == ArTrackingState::Scanning || state == ArTrackingState::Paused) ToggleOffEffect();
}

void AreaTarget::OnSelectedFilterChanged(std::string /*filterId*/, std::string /*previous*/) {
  // This hides the effects of every magic, so it works even when the status already names the new
  // filter.
  ToggleOffEffect();
  if (Status().EffectState == ArEffectState::Visible) ToggleOnEffect();
}

void AreaTarget::OnEffectDirectionChanged(SignageDirection direction,
                                          SignageDirection /*previous*/) {
  if (Status().EffectState != ArEffectState::Visible) return;
  if (direction == SignageDirection::Forward) {
    // Each turn back to `Forward` also fires the activation signal again.
    ToggleOnEffect();
  } else {
    ToggleOffEffect();
  }
}

}  // namespace miravo
