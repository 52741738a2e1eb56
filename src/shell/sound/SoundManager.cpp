/*
 * Turns the configured volumes, the mute flags and the camera's direction into two decibel values,
 * written to the mixer on each tick. Mute and the tracking calls only change state that the next
 * tick reads. Until the configuration arrives both volumes are 0, which Tick writes as MinDB.
 */
#include "shell/sound/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "ar/camera/ICameraProvider.h"
#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "platform/media/audio/AudioMixer.h"
#include "platform/render/drawing/Camera.h"
#include "shell/usersettings/UserSettingService.h"

namespace miravo {

// The groups are looked up through the member because the parameter has been moved from by then;
// this needs _audioMixer to stay declared before both groups.
SoundManager::SoundManager(Ref<AudioMixer> audioMixer, Ref<IConfigLoader> configLoader,
                           Ref<UserSettingService> userSettingService)
    : _audioMixer(std::move(audioMixer)),
      _configLoader(std::move(configLoader)),
      _userSettingService(std::move(userSettingService)),
      _bgmGroup(_audioMixer->FindGroup("BGM")),
      _sfxGroup(_audioMixer->FindGroup("SFX")) {}

void SoundManager::Inject(const Injector& inject) { inject.Optional(_cameraProvider); }

void SoundManager::Initialize() { InitializeAsync().Forget(); }

Task<> SoundManager::InitializeAsync() {
  const auto model = co_await _configLoader->GetAsync<LensViewSettingDataModel>(false);
  const auto& audio = model->AudioSetting;
  _bgmVolume = audio ? audio->BgmVolume : 1;
  _sfxVolume = audio ? audio->SfxVolume : 1;
  _userSettingService->OnAudioChanged.Add(this, &SoundManager::OnAudioChanged);
  Mute(true);
}

void SoundManager::Dispose() {
  _userSettingService->OnAudioChanged.Remove(this, &SoundManager::OnAudioChanged);
}

void SoundManager::OnAudioChanged(bool isOn) { _isAudioOn = isOn; }

void SoundManager::Mute(bool mute) {
  _bgmMuted = mute;
  _sfxMuted = mute;
}

void SoundManager::StartTrackTarget(Transform& target, float min, float max) {
  _target = target;
  _min = min;
  _max = max;
}

void SoundManager::StopTrackTarget(const Transform& target) {
  // Another source may have taken over since, and a late stop from the earlier one must not clear
  // it.
  if (_target.Get() == &target) _target = nullptr;
}

float SoundManager::VolumeToDb(float volume) {
  // The logarithm has no finite value at 0. Above it, half volume gives 20 * log10(0.5), about -6
  // dB.
  if (volume <= 0) return MinDB;
  return std::clamp(20 * std::log10(volume), MinDB, MaxDB);
}

float SoundManager::DirectionFactor() const {
  const auto camera = _cameraProvider ? _cameraProvider->Camera() : nullptr;
  if (!_target || !camera) return 1;
  const Vec3 offset = _target->Position() - camera->GetTransform().Position();
  const float length = glm::length(offset);
  const Vec3 direction = length > 1e-5f ? offset / length : Vec3();
  const float d = glm::dot(direction, camera->GetTransform().Forward());
  // Equal limits would make the division below divide by zero.
  if (_min == _max) return 0;
  // With limits 0 and 0.966, a source 60 degrees off the axis has d = 0.5 and a factor of about
  // 0.52.
  return std::clamp((d - _min) / (_max - _min), 0.0f, 1.0f);
}

void SoundManager::Tick() {
  _spatialBlend = DirectionFactor();
  _audioMixer->SetFloat(BGMVolumeParam, _bgmMuted ? MinDB : VolumeToDb(_bgmVolume * _spatialBlend));
  _audioMixer->SetFloat(SfxVolumeParam, _sfxMuted ? MinDB : VolumeToDb(_sfxVolume * _spatialBlend));
}

}  // namespace miravo
