/*
 * Adds a source's sound to the mix that `AudioOutput` passes to `MixInto` each frame. A feed, if
 * there is one, takes the place of the clip, which waits at its position meanwhile. Both go
 * through `_fader`, which also carries the tail after a cut.
 */
#include "platform/media/audio/AudioSource.h"

#include <algorithm>

#include "platform/media/audio/AudioOutput.h"
#include "platform/scene/templates/Wiring.h"

namespace miravo {

void AudioSource::Play() {
  Stop();
  if (!IsActiveAndEnabled() || !clip || clip->Sound().empty()) return;
  // Keeps the clip alive for `_unplayed`, which points into its sound, even if `clip` is changed
  // during play.
  _playing = clip;
  _unplayed = clip->Sound();
}

void AudioSource::Stop() {
  _playing = nullptr;
  _fader.Cut();
}

void AudioSource::Feed(std::span<const float> sound, bool isMuted) {
  if (!IsActiveAndEnabled()) return;
  _feed.assign(sound.begin(), sound.end());
  _isFeedMuted = isMuted;
}

void AudioSource::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("clip", clip);
  fields("group", group);
  fields("volume", volume);
  fields("mute", mute);
  fields("loop", loop);
  fields("playOnWake", playOnWake);
}

void AudioSource::Methods(MethodList& methods) {
  Component::Methods(methods);
  methods("Play", this, &AudioSource::Play);
  methods("Stop", this, &AudioSource::Stop);
}

void AudioSource::OnEnable() {
  AppWide<AudioOutput>().Add(*this);
  if (playOnWake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  _feed.clear();
  AppWide<AudioOutput>().Remove(*this);
}

float AudioSource::Gain() const {
  // The feed's mute counts only while a feed is waiting, so it cannot silence the clip afterwards.
  // `!(volume > 0)` also catches NaN.
  if (mute || (_isFeedMuted && !_feed.empty()) || !(volume > 0)) return 0;
  return std::min(volume, 1.f) * (group ? group->Gain() : 1);
}

void AudioSource::MixInto(std::span<float> mix) {
  _fader.SetGain(Gain());
  const size_t filled = _feed.empty() ? MixClip(mix) : MixFeed(mix);
  _fader.AddTail(mix.first(filled));
  // A sound that ends within the frame is cut there, and its tail goes into the rest of the mix.
  if (filled == mix.size()) return;
  _fader.Cut();
  _fader.AddTail(mix.subspan(filled));
}

size_t AudioSource::MixClip(std::span<float> mix) {
  size_t filled = 0;
  while (_playing && filled < mix.size()) {
    const size_t count = std::min(_unplayed.size(), mix.size() - filled);
    _fader.Add(_unplayed.first(count), mix.subspan(filled));
    _unplayed = _unplayed.subspan(count);
    filled += count;
    // What is left means the mix is full. A looping clip of 6 values fills a mix of 10 with 6 and
    // then 4, and keeps 2 for the next frame.
    if (!_unplayed.empty()) break;
    _unplayed = _playing->Sound();
    if (!loop) _playing = nullptr;
  }
  return filled;
}

size_t AudioSource::MixFeed(std::span<float> mix) {
  const size_t count = std::min(_feed.size(), mix.size());
  _fader.Add(std::span(_feed).first(count), mix);
  _feed.clear();
  return count;
}

}  // namespace miravo
