/*
 * Decodes a sound file into one block of floats, a second at a time, and gives up as soon as the
 * sound passes the limit.
 */
#include "platform/media/audio/AudioClip.h"

#include "platform/media/codecs/SoundDecoder.h"

namespace miravo {

Ref<AudioClip> AudioClip::Load(const AssetFile& file) {
  constexpr size_t kSecond = kSampleRate * kChannels;
  SoundDecoder decoder(MediaSource::Memory(file.path, file.bytes));
  std::vector<float> sound;
  for (size_t count = kSecond; count == kSecond;) {
    const size_t filled = sound.size();
    sound.resize(filled + kSecond);
    count = decoder.Read(std::span(sound).subspan(filled));
    // Drops the part that was not filled. A short read ends the loop: 2.5 seconds take three
    // reads, and exactly 2 seconds also take three, the last one empty.
    sound.resize(filled + count);
    if (std::ssize(sound) > ToSamples(kLongest) * kChannels) {
      throw InvalidDataError(
          Format("Cannot play '{0}': it is longer than {1} minutes.", file.path, kLongest.count()));
    }
  }
  sound.shrink_to_fit();
  return Make<AudioClip>(std::move(sound));
}

AudioClip::AudioClip(std::vector<float> sound) : _sound(std::move(sound)) {
  if (_sound.size() % kChannels != 0) throw ArgumentError("A sound needs both of its channels.");
}

}  // namespace miravo
