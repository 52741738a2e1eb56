#pragma once

#include <filesystem>
#include <memory>
#include <span>

#include "platform/media/codecs/SoundFormat.h"
#include "platform/render/pictures/Bitmap.h"

namespace miravo {

struct MovieSettings {
  /// Of the pictures; an odd last column or row is left out. With no size the file is only sound.
  int width = 0;
  int height = 0;
  int frameRate = 30;
  /// Players are told to turn the pictures clockwise this many times.
  int quarterTurns = 0;
  bool hasSound = true;
};

/// Writes an MP4 file with H.264 pictures and AAC sound. It needs no application and no GL, and
/// may be used on any one thread at a time.
///
/// The file appears, whole, when `Finish` succeeds. An encoder that is destroyed before that leaves
/// nothing behind. A failure throws `IoError`, naming the file, and is the end of the encoder.
class MovieEncoder {
 public:
  /// Creates the file's folder if need be.
  MovieEncoder(std::filesystem::path file, const MovieSettings& settings);
  ~MovieEncoder();

  /// The picture is `Rgba8`, of the movie's size. It is shown from the frame nearest to `time`
  /// until the next one; the first from the start. One that falls on the same frame as the one
  /// before is ignored, and so is alpha.
  void AddPicture(PixelView picture, Seconds time);
  /// Continues the sound. Add it along with the pictures, so that neither waits in memory.
  void AddSound(std::span<const float> sound);

  /// The last picture stays until the sound ends.
  void Finish();

 private:
  class State;
  std::unique_ptr<State> _state;
};

}  // namespace miravo
