#pragma once

#include "ar/area/AreaTargetBase.h"

namespace miravo {

/// The magic edition's area target. Each magic's position object carries a `MagicAnchor`, below
/// whose effect anchor the magic's effects are made; the enabled effect shows while the effect
/// state is `Visible` and the visitor faces it.
class AreaTarget : public AreaTargetBase {
 public:
  void ToggleOffEffect() override { HideAllEffects(); }
  /// Fires the activate-effect signal, and shows the effect only while the visitor faces it.
  void ToggleOnEffect() override;

 protected:
  Ref<SceneObject> EffectParentOf(SceneObject& position, const std::string& tag) override;
  std::optional<AreaEffect> PlacedEffect(SceneObject& /*position*/,
                                         const AreaTargetEffectJsonModel& /*model*/) override {
    return std::nullopt;
  }

  void OnEffectStateChanged(ArEffectState state, ArEffectState previous) override;
  void OnTrackingStateChanged(ArTrackingState state, ArTrackingState previous) override;
  void OnSelectedFilterChanged(std::string filterId, std::string previous) override;
  void OnEffectDirectionChanged(SignageDirection direction, SignageDirection previous) override;
};

}  // namespace miravo
