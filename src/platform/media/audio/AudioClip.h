#pragma once

#include <span>
#include <vector>

#include "platform/media/codecs/SoundFormat.h"
#include "platform/scene/assets/AssetLibrary.h"

namespace miravo {

/// A sound, decoded whole when it is loaded.
class AudioClip : public Asset {
 public:
  static constexpr std::string_view kExtensions[] = {".m4a", ".ogg",  ".wav",
                                                     ".mp3", ".flac", ".opus"};
  static constexpr bool kIsDispensable = true;
  /// A longer file is refused: a few bytes can decode to hours.
  static constexpr std::chrono::minutes kLongest{10};

  static Ref<AudioClip> Load(const AssetFile& file);

  /// `sound` is in the format of SoundFormat.h.
  explicit AudioClip(std::vector<float> sound);

  std::span<const float> Sound() const { return _sound; }
  Seconds Length() const { return SamplesToTime(std::ssize(_sound) / kChannels); }

 private:
  std::vector<float> _sound;
};

}  // namespace miravo
