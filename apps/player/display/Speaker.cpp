#include "player/display/Speaker.h"

#include <SDL.h>

#include <vector>

#include "platform/core/base/Format.h"
#include "platform/media/audio/AudioOutput.h"

namespace miravo {
namespace {

// Frames and the device keep their own time. A little silence ahead of the sound bridges a late
// frame, and a queue that has grown long is let run down.
constexpr Seconds kLead{0.06};
constexpr Seconds kLongestQueue{0.25};

size_t FloatsIn(Seconds time) { return ToSamples(time) * kChannels; }

}  // namespace

Speaker::Speaker() {
  const SDL_AudioSpec format{
      .freq = kSampleRate, .format = AUDIO_F32SYS, .channels = kChannels, .samples = 512};
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    _device = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
  }
  if (!_device) {
    Log::Warning(
        Format("There is no sound device, so the player is silent ({0}).", SDL_GetError()));
    return;
  }
  SDL_PauseAudioDevice(_device, 0);
  AppWide<AudioOutput>().OnMixed.Add(this, &Speaker::Play);
}

Speaker::~Speaker() {
  if (_device) SDL_CloseAudioDevice(_device);
}

void Speaker::Play(std::span<const float> sound) const {
  const auto enqueue = [this](std::span<const float> floats) {
    SDL_QueueAudio(_device, floats.data(), floats.size_bytes());
  };
  const size_t queued = SDL_GetQueuedAudioSize(_device) / sizeof(float);
  if (queued == 0) enqueue(std::vector<float>(FloatsIn(kLead)));
  if (queued < FloatsIn(kLongestQueue)) enqueue(sound);
}

}  // namespace miravo
