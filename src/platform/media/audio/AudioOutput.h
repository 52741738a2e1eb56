#pragma once

#include <span>
#include <vector>

#include "platform/core/loop/FrameLoop.h"
#include "platform/media/audio/Fader.h"
#include "platform/media/codecs/SoundFormat.h"

namespace miravo {

class AudioSource;

/// Mixes all that is heard: `AppWide<AudioOutput>()`.
///
/// The frame clock drives it and no device does, so a run sounds the same every time. In each
/// frame's `Stage::LastUpdate` it mixes as much as that frame lasted in unscaled time, up to
/// `Clock::kLongestFrame`.
class AudioOutput : public Object {
 public:
  AudioOutput();

  /// The frame's sound, in the format of SoundFormat.h, for a loudspeaker or a recording. It is
  /// silence while nothing plays and while the application is paused.
  Event<std::span<const float>> OnMixed;

  /// By how many samples whatever plays moves on in this frame: none while the application is
  /// paused. Ask before the frame is mixed.
  int64_t SamplesToPlay() const { return _loop.IsPaused() ? 0 : SamplesDue(); }

 private:
  friend class AudioSource;

  void Add(AudioSource& source) { _sources.push_back(&source); }
  void Remove(AudioSource& source);
  int64_t SamplesDue() const;
  void Mix();

  FrameLoop& _loop = AppWide<FrameLoop>();
  Clock& _clock = AppWide<Clock>();
  int64_t _mixedUntil = ToSamples(Seconds(_clock.UnscaledTime()));
  std::vector<AudioSource*> _sources;
  /// The faders of sources that are gone, until they are at rest.
  std::vector<Fader> _fading;
  std::vector<float> _mix;
};

}  // namespace miravo
