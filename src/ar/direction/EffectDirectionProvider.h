#pragma once

#include "ar/camera/ICameraProvider.h"
#include "ar/direction/IEffectDirectionProvider.h"
#include "content/config/IConfigLoader.h"
#include "platform/inject/Service.h"

namespace miravo {

class RududAvurSettingDataRepositoryModel;

/// The area editions' provider: both targets, with directions by the angle ranges of the edition's
/// signage setting, or by quarter turns when it configures none. Every direction is `None` until
/// the edition's configuration has loaded; angles and distances need it not. A single instance of
/// the storybook scene.
class EffectDirectionProvider : public Service<IEffectDirectionProvider, IInitializable> {
 public:
  EffectDirectionProvider(Ref<IConfigLoader> configLoader, Ref<ICameraProvider> cameraProvider);

  /// Starts loading the configuration, and does not wait for it. A failed load is logged, and
  /// leaves the directions `None` for the scene's stay.
  void Initialize() override;

  void SetTrackingTarget(Ref<Transform> target) override { _effectTarget = std::move(target); }
  void SetTrackingSignageTarget(Ref<Transform> target) override {
    _signageTarget = std::move(target);
  }

  SignageDirection GetSignageDirection() const override { return DirectionOf(_signageTarget); }
  SignageDirection GetEffectDirection() const override { return DirectionOf(_effectTarget); }
  float GetSignageAngle() const override;
  float GetEffectAngle() const override;
  float GetSignageDistance() const override;
  float GetEffectDistance() const override;

  bool IsTrackingArEffectTarget() const override { return static_cast<bool>(_effectTarget); }
  bool IsTrackingSignageOnly() const override { return static_cast<bool>(_signageTarget); }

 private:
  Task<> LoadSetting();
  SignageDirection DirectionOf(const Ref<Transform>& target) const;
  SignageDirection GetDirectionByAngle(float angle) const;

  Ref<IConfigLoader> _configLoader;
  Ref<ICameraProvider> _cameraProvider;
  Ref<RududAvurSettingDataRepositoryModel> _settingDataModel;
  Ref<Transform> _effectTarget;
  Ref<Transform> _signageTarget;
};

}  // namespace miravo
