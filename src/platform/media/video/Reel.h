#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/media/codecs/SoundDecoder.h"
#include "platform/media/codecs/VideoDecoder.h"

namespace miravo {

/// A video as an endless run of laps, each with pictures and sound of exactly the same length. It
/// is the workers' half of a `Playback`. Times are in samples from the start of the first lap.
class Reel {
 public:
  struct Picture {
    int64_t time = 0;
    Bitmap bitmap;
  };

  /// The first call of `Read` opens the file.
  explicit Reel(MediaSource source) : _source(std::move(source)) {}

  static int64_t LapLength(const VideoInfo& info);

  struct Order {
    /// Pictures that are over by this time are passed over.
    int64_t now = 0;
    /// One to fill for each picture that is wanted.
    std::vector<Bitmap> bitmaps;
    int64_t samples = 0;
  };
  struct Delivery {
    VideoInfo info;
    std::vector<Picture> pictures;
    std::vector<float> sound;
  };

  /// Continues where the last call ended. Throws what the decoders throw.
  Delivery Read(Order order);

 private:
  void Open();
  Picture ReadPicture(Bitmap bitmap, int64_t now);
  void ReadSound(std::span<float> sound);

  MediaSource _source;
  std::optional<VideoDecoder> _pictures;
  std::optional<SoundDecoder> _sound;
  int64_t _lapLength = 0;
  int64_t _pictureLapStart = 0;
  int64_t _soundLeftInLap = 0;
};

}  // namespace miravo
