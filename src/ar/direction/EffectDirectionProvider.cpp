/*
 * Turns the camera's bearing to a target into a direction, using angle ranges from the loaded
 * configuration. Initialize starts the load, and each query then reads the current camera and
 * target, so nothing is cached but the setting. The signage and effect getters share the same path
 * and differ in the target they pass.
 */
#include "ar/direction/EffectDirectionProvider.h"

#include "ar/direction/CameraBearing.h"
#include "content/config/ArConfigModels.h"

namespace miravo {
namespace {

using enum SignageDirection;

/// Quarter turns, the forward one including both its edges.
SignageDirection BuiltInDirection(float angle) {
  // Both diagonal edges behind go to the sides: 45 is forward, 45.5 and 135 are right, -135 is
  // left, and 135.5 or 180 is backward.
  if (angle >= -45 && angle <= 45) return Forward;
  if (angle > 45 && angle <= 135) return Right;
  if (angle >= -135 && angle < -45) return Left;
  return Backward;
}

}  // namespace

EffectDirectionProvider::EffectDirectionProvider(Ref<IConfigLoader> configLoader,
                                                 Ref<ICameraProvider> cameraProvider)
    : _configLoader(std::move(configLoader)), _cameraProvider(std::move(cameraProvider)) {}

void EffectDirectionProvider::Initialize() { LoadSetting().Forget(); }

Task<> EffectDirectionProvider::LoadSetting() {
  _settingDataModel = co_await _configLoader->GetAsync<RududAvurSettingDataRepositoryModel>(false);
}

float EffectDirectionProvider::GetSignageAngle() const {
  return CameraBearing::GetAngle(_cameraProvider->Camera(), _signageTarget);
}

float EffectDirectionProvider::GetEffectAngle() const {
  return CameraBearing::GetAngle(_cameraProvider->Camera(), _effectTarget);
}

float EffectDirectionProvider::GetSignageDistance() const {
  return CameraBearing::Distance(_cameraProvider->Camera(), _signageTarget);
}

float EffectDirectionProvider::GetEffectDistance() const {
  return CameraBearing::Distance(_cameraProvider->Camera(), _effectTarget);
}

SignageDirection EffectDirectionProvider::DirectionOf(const Ref<Transform>& target) const {
  const Ref<Camera> camera = _cameraProvider->Camera();
  // Checked before measuring, because GetAngle answers 0 for an empty camera or target, and 0
  // would pass for a real bearing straight ahead.
  if (!camera || !target) return None;
  return GetDirectionByAngle(CameraBearing::GetAngle(camera, target));
}

SignageDirection EffectDirectionProvider::GetDirectionByAngle(float angle) const {
  // No model means the load has not finished or has failed; a loaded model without a mapping falls
  // to the quarter turns below instead.
  if (!_settingDataModel) return None;
  const auto& setting = _settingDataModel->SignageSetting;
  if (!setting || !setting->SignageDirectionMapping) return BuiltInDirection(angle);

  // Tested in this order, so that it settles overlapping ranges; whatever none of them holds is
  // behind the visitor, whatever the backward range says.
  const auto& mapping = *setting->SignageDirectionMapping;
  for (const SignageDirection direction : {Forward, Right, Left}) {
    // Both ends of a range belong to it: with forward -30 to 30 and right 30 to 90, an angle of 30
    // is forward. A direction without an entry is passed over, and a range whose minimum exceeds
    // its maximum holds no angle.
    const auto entry = mapping.find(direction);
    if (entry != mapping.end() && entry->second.MinAngle <= angle &&
        angle <= entry->second.MaxAngle) {
      return direction;
    }
  }
  return Backward;
}

}  // namespace miravo
