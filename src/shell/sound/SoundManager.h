#pragma once

#include <string_view>

#include "platform/inject/Injector.h"
#include "platform/inject/Service.h"
#include "platform/scene/Transform.h"

namespace miravo {

class AudioMixer;
class ICameraProvider;
class IConfigLoader;
class UserSettingService;
struct AudioMixerGroup;

/// Drives the mixer's music and effect volumes every frame: the configured volumes, muting, and a
/// fade by how far the AR camera looks away from the tracked sound source. It starts muted once its
/// configuration has arrived; the lens views unmute it. A single instance of the storybook scene,
/// bound by the AR experiences' modules.
///
/// The mixer is content: it has groups whose paths contain "BGM" and "SFX", which expose their
/// volumes in decibels as "BGMVolume" and "SFXVolume".
class SoundManager : public Service<IInitializable, ITickable, IDisposable>, public IInjectable {
 public:
  static constexpr float MinDB = -80;
  static constexpr float MaxDB = 20;
  static constexpr std::string_view BGMVolumeParam = "BGMVolume";
  static constexpr std::string_view SfxVolumeParam = "SFXVolume";

  SoundManager(Ref<AudioMixer> audioMixer, Ref<IConfigLoader> configLoader,
               Ref<UserSettingService> userSettingService);

  /// The AR camera, when the AR session provides one; without it, the sound does not fade by
  /// direction.
  void Inject(const Injector& inject) override;

  void Initialize() override;
  void Tick() override;
  void Dispose() override;

  void Mute(bool mute);
  /// `min` and `max` are cosines of the angle off the camera's view axis: silent at `min`, full at
  /// `max`. The last call wins.
  void StartTrackTarget(Transform& target, float min, float max);
  /// Only when it is the tracked source.
  void StopTrackTarget(const Transform& target);

  /// 0 or less is silence; otherwise the level in decibels, within `MinDB` and `MaxDB`.
  static float VolumeToDb(float volume);

  bool IsAudioOn() const { return _isAudioOn; }
  const Ref<AudioMixerGroup>& BGMGroup() const { return _bgmGroup; }
  const Ref<AudioMixerGroup>& SfxGroup() const { return _sfxGroup; }
  /// The direction factor of the last frame, 0 to 1.
  float SpatialBlend() const { return _spatialBlend; }

 private:
  Task<> InitializeAsync();
  void OnAudioChanged(bool isOn);
  float DirectionFactor() const;

  Ref<AudioMixer> _audioMixer;
  Ref<IConfigLoader> _configLoader;
  Ref<UserSettingService> _userSettingService;
  Ref<ICameraProvider> _cameraProvider;
  Ref<AudioMixerGroup> _bgmGroup;
  Ref<AudioMixerGroup> _sfxGroup;

  Ref<Transform> _target;
  float _min = 0;
  float _max = 0;
  bool _bgmMuted = false;
  bool _sfxMuted = false;
  float _bgmVolume = 0;
  float _sfxVolume = 0;
  float _spatialBlend = 0;
  bool _isAudioOn = false;
};

}  // namespace miravo
