/*
 * Connects scene objects to the sound service: one component gives it a transform to track with
 * two fade limits, the other assigns its mixer groups to audio sources. The service is injected as
 * optional, so without it both components do nothing.
 */
#include "shell/sound/SoundComponents.h"

#include <cmath>
#include <numbers>

#include "platform/media/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "shell/sound/SoundManager.h"

namespace miravo {
namespace {

float CosineOfDegrees(float degrees) { return std::cos(degrees * std::numbers::pi_v<float> / 180); }

}  // namespace

void BgmPlayer::Inject(const Injector& inject) { inject.Optional(_soundManager); }

void BgmPlayer::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("fullVolumeAngle", fullVolumeAngle);
  fields("fadeOutAngle", fadeOutAngle);
}

void BgmPlayer::OnStart() {
  _firstRun = false;
  StartTracking();
}

void BgmPlayer::OnEnable() {
  // OnStart makes the first tracking call and clears the flag; from then on each enable resumes
  // what OnDisable stopped.
  if (!_firstRun) StartTracking();
}

void BgmPlayer::OnDisable() {
  if (_soundManager) _soundManager->StopTrackTarget(GetTransform());
}

void BgmPlayer::StartTracking() {
  if (!_soundManager) return;
  // The wider angle has the smaller cosine, so fadeOutAngle gives the minimum: 90 degrees is about
  // 0, 15 degrees about 0.966.
  _soundManager->StartTrackTarget(GetTransform(), CosineOfDegrees(fadeOutAngle),
                                  CosineOfDegrees(fullVolumeAngle));
}

void AudioSourceHolder::Inject(const Injector& inject) { inject.Optional(_soundManager); }

void AudioSourceHolder::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("bgm", bgm);
  fields("sfx", sfx);
}

void AudioSourceHolder::OnStart() {
  if (!_soundManager) return;
  const auto route = [](const std::vector<Ref<AudioSource>>& sources,
                        const Ref<AudioMixerGroup>& group) {
    // Without a group the sources keep the routing they have.
    if (!group) return;
    for (const auto& source : sources) {
      if (source) source->group = group;
    }
  };
  route(bgm, _soundManager->BGMGroup());
  route(sfx, _soundManager->SfxGroup());
}

}  // namespace miravo
