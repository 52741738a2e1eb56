#pragma once

#include "ar/camera/ICameraProvider.h"
#include "ar/direction/IEffectDirectionProvider.h"
#include "platform/inject/Service.h"

namespace miravo {

/// The image edition's provider: it measures the effect target only, answers for the signage
/// with the effect target's measures, and never tells a direction. A single instance of the
/// storybook scene.
class LegacyEffectDirectionProvider : public Service<IEffectDirectionProvider> {
 public:
  explicit LegacyEffectDirectionProvider(Ref<ICameraProvider> cameraProvider);

  void SetTrackingTarget(Ref<Transform> target) override { _effectTarget = std::move(target); }
  /// The image edition has no signage.
  void SetTrackingSignageTarget(Ref<Transform> /*target*/) override {}

  SignageDirection GetSignageDirection() const override { return SignageDirection::None; }
  SignageDirection GetEffectDirection() const override { return SignageDirection::None; }
  float GetSignageAngle() const override { return GetEffectAngle(); }
  float GetEffectAngle() const override;
  float GetSignageDistance() const override { return GetEffectDistance(); }
  float GetEffectDistance() const override;

  bool IsTrackingArEffectTarget() const override { return static_cast<bool>(_effectTarget); }
  bool IsTrackingSignageOnly() const override { return !_effectTarget; }

 private:
  Ref<ICameraProvider> _cameraProvider;
  Ref<Transform> _effectTarget;
};

}  // namespace miravo
