#include "platform/media/audio/Fader.h"

#include <utility>

#include "platform/media/codecs/SoundFormat.h"

namespace miravo {
namespace {

/// 15 ms: just within a frame, so that a gain that is set every frame moves evenly.
constexpr int kGlideSamples = kSampleRate * 15 / 1000;
/// A tail falls by 80 dB in about 10 ms, and then ends.
constexpr float kTailDecay = 0.98f;
constexpr float kInaudible = 1e-4f;

}  // namespace

void Fader::SetGain(float gain) {
  if (std::exchange(_wantedGain, gain) != gain) _glideLeft = kGlideSamples;
}

void Fader::Add(std::span<const float> sound, std::span<float> mix) {
  if (sound.empty()) return;
  if (!std::exchange(_isSounding, true)) _glideLeft = 0;
  for (size_t at = 0; at < sound.size(); at += kChannels) {
    _gain = _glideLeft > 1 ? _gain + (_wantedGain - _gain) / _glideLeft-- : _wantedGain;
    _last = Vec2(sound[at], sound[at + 1]) * _gain;
    mix[at] += _last.x;
    mix[at + 1] += _last.y;
  }
}

void Fader::Cut() {
  _tail += std::exchange(_last, Vec2(0));
  _isSounding = false;
}

void Fader::AddTail(std::span<float> mix) {
  for (size_t at = 0; at < mix.size() && HasTail(); at += kChannels) {
    _tail = glm::length(_tail) > kInaudible ? _tail * kTailDecay : Vec2(0);
    mix[at] += _tail.x;
    mix[at + 1] += _tail.y;
  }
}

}  // namespace miravo
