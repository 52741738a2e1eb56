#pragma once

#include <memory>
#include <span>

#include "platform/media/codecs/MediaSource.h"
#include "platform/media/codecs/SoundFormat.h"

namespace miravo {

/// Reads a sound file, or a video's sound, in the module's format. It needs no application, and
/// may be used on any one thread at a time.
///
/// It throws `IoError` for a file that cannot be read and `InvalidDataError` for one that is
/// damaged or has no sound. Both name the file.
class SoundDecoder {
 public:
  explicit SoundDecoder(MediaSource source);
  ~SoundDecoder();

  /// Fills `sound` from its start, and gives the number of floats: fewer only at the end.
  size_t Read(std::span<float> sound);
  void Rewind();

 private:
  class State;
  std::unique_ptr<State> _state;
};

}  // namespace miravo
