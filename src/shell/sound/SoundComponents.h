#pragma once

#include <vector>

#include "platform/inject/Injector.h"
#include "platform/scene/Component.h"

namespace miravo {

class AudioSource;
class SoundManager;

/// Makes its object the sound source that the sound service fades by the AR camera's direction,
/// while it is enabled. Without a sound service it does nothing. Its two angles, in degrees off the
/// camera's view axis, are set on its object:
///
///     "BgmPlayer": {"fullVolumeAngle": 15, "fadeOutAngle": 90}
class BgmPlayer : public Component, public IInjectable {
 public:
  /// Full volume within this angle.
  float fullVolumeAngle = 15;
  /// Silent from this angle on.
  float fadeOutAngle = 90;

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StartTracking();

  Ref<SoundManager> _soundManager;
  bool _firstRun = true;
};

/// Routes audio sources into the sound service's music and effect groups when it starts. The
/// sources are set on its object:
///
///     "AudioSourceHolder": {"bgm": ["Music"], "sfx": ["Chime", "Sparkle"]}
class AudioSourceHolder : public Component, public IInjectable {
 public:
  std::vector<Ref<AudioSource>> bgm;
  std::vector<Ref<AudioSource>> sfx;

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;

 protected:
  void OnStart() override;

 private:
  Ref<SoundManager> _soundManager;
};

/// Marks an object that plays sound effects; it has no behaviour of its own.
class SfxPlayer : public Component {};

}  // namespace miravo
