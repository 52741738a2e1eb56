/*
 * Answers each direction query from a public field or a fixed value, so that code which depends on
 * the provider can be driven without tracking. A test writes the fields directly, and the next
 * query returns the new value.
 */
#pragma once

#include "ar/direction/IEffectDirectionProvider.h"
#include "platform/inject/Service.h"

namespace miravo {

/// Directions that a test sets, with no target behind them.
class FixedDirections : public Service<IEffectDirectionProvider> {
 public:
  void SetTrackingTarget(Ref<Transform>) override {}
  void SetTrackingSignageTarget(Ref<Transform>) override {}
  SignageDirection GetSignageDirection() const override { return signage; }
  SignageDirection GetEffectDirection() const override { return effect; }
  // Angles are fixed at zero: a test can vary the direction and the distance, not the angle.
  float GetSignageAngle() const override { return 0; }
  float GetEffectAngle() const override { return 0; }
  float GetSignageDistance() const override { return signageDistance; }
  float GetEffectDistance() const override { return effectDistance; }
  bool IsTrackingArEffectTarget() const override { return isTrackingEffect; }
  bool IsTrackingSignageOnly() const override { return false; }

  SignageDirection signage = SignageDirection::None;
  SignageDirection effect = SignageDirection::None;
  float signageDistance = -1;
  float effectDistance = -1;
  bool isTrackingEffect = false;
};

}  // namespace miravo
