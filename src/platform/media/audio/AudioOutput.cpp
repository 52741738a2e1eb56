/*
 * Once a frame, sums the enabled sources and the tails of removed ones into `_mix`, clamps the sum
 * and raises `OnMixed`.
 */
#include "platform/media/audio/AudioOutput.h"

#include <algorithm>

#include "platform/media/audio/AudioSource.h"

namespace miravo {
namespace {

constexpr auto kMostSamples = static_cast<int64_t>(Clock::kLongestFrame * kSampleRate);

}  // namespace

AudioOutput::AudioOutput() {
  _mix.reserve(kMostSamples * kChannels);
  _loop.On(Stage::LastUpdate).Add(this, &AudioOutput::Mix);
}

void AudioOutput::Remove(AudioSource& source) {
  std::erase(_sources, &source);
  // The fader moves here so that its tail can still be heard after the source is gone.
  _fading.emplace_back(std::exchange(source._fader, {})).Cut();
}

int64_t AudioOutput::SamplesDue() const {
  return std::min(ToSamples(Seconds(_clock.UnscaledTime())) - _mixedUntil, kMostSamples);
}

void AudioOutput::Mix() {
  _mix.assign(SamplesDue() * kChannels, 0.f);
  // Set to the present even when `SamplesDue` was capped, so the excess of a long frame is
  // dropped, not caught up later.
  _mixedUntil = ToSamples(Seconds(_clock.UnscaledTime()));
  if (_mix.empty()) return;

  if (!_loop.IsPaused()) {
    for (AudioSource* source : _sources) source->MixInto(_mix);
    for (Fader& fader : _fading) fader.AddTail(_mix);
    std::erase_if(_fading, [](const Fader& fader) { return !fader.HasTail(); });
    for (float& value : _mix) value = std::clamp(value, -1.f, 1.f);
  }
  OnMixed.RaiseAndLogErrors(_mix);
}

}  // namespace miravo
