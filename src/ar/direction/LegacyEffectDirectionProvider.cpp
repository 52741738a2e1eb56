/*
 * Measures the effect target afresh on each call from the provider's current camera; the signage
 * getters lead here too, so a change to either measure changes both answers.
 */
#include "ar/direction/LegacyEffectDirectionProvider.h"

#include "ar/direction/CameraBearing.h"

namespace miravo {

LegacyEffectDirectionProvider::LegacyEffectDirectionProvider(Ref<ICameraProvider> cameraProvider)
    : _cameraProvider(std::move(cameraProvider)) {}

float LegacyEffectDirectionProvider::GetEffectAngle() const {
  return CameraBearing::GetAngle(_cameraProvider->Camera(), _effectTarget);
}

float LegacyEffectDirectionProvider::GetEffectDistance() const {
  return CameraBearing::Distance(_cameraProvider->Camera(), _effectTarget);
}

}  // namespace miravo
