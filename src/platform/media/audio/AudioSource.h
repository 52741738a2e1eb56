#pragma once

#include <span>
#include <vector>

#include "platform/media/audio/AudioClip.h"
#include "platform/media/audio/AudioMixer.h"
#include "platform/media/audio/Fader.h"
#include "platform/scene/Component.h"

namespace miravo {

/// Plays a clip, or the sound of a video, through a mixer group. Where its object is makes no
/// difference to the sound. It stops when it is disabled.
class AudioSource : public Component {
 public:
  Ref<AudioClip> clip;
  /// Without one the source is heard as it is.
  Ref<AudioMixerGroup> group;
  /// From 0 to 1.
  float volume = 1;
  /// A muted source plays on, unheard.
  bool mute = false;
  bool loop = false;
  /// Plays the clip whenever the source is enabled.
  bool playOnWake = true;

  /// Plays the clip from its start. Does nothing while the source is not enabled.
  void Play();
  void Stop();
  bool IsPlaying() const { return static_cast<bool>(_playing); }

  /// Has `sound` heard in this frame, in place of the clip. Whoever streams calls this in every
  /// update, with up to `AudioOutput::SamplesToPlay` samples.
  void Feed(std::span<const float> sound, bool isMuted);

  void Fields(FieldList& fields) override;
  void Methods(MethodList& methods) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioOutput;

  float Gain() const;
  void MixInto(std::span<float> mix);
  size_t MixClip(std::span<float> mix);
  size_t MixFeed(std::span<float> mix);

  Ref<AudioClip> _playing;
  std::span<const float> _unplayed;
  std::vector<float> _feed;
  bool _isFeedMuted = false;
  Fader _fader;
};

}  // namespace miravo
