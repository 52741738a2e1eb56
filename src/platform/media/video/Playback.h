#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/tasks/Task.h"
#include "platform/media/video/Reel.h"

namespace miravo {

/// One run through a video, from its start, with a few pictures and some sound decoded ahead.
///
/// Its time moves only in `Advance`, and never past the sound that is ready: when the workers fall
/// behind, it first drops pictures and then waits. Each frame calls `Collect`, then the rest, and
/// last `Refill`.
class Playback {
 public:
  explicit Playback(MediaSource source);

  /// Takes what a worker has decoded. Throws the worker's error, which is the end of the playback.
  void Collect();
  /// None until the file is open.
  const std::optional<VideoInfo>& Info() const { return _info; }

  /// Moves on by up to `samples`, and gives their sound, which is good until the next call.
  std::span<const float> Advance(int64_t samples, bool isLooping);
  /// Since the start of the lap.
  Seconds Time() const { return SamplesToTime(_position - _lapStart); }
  bool IsAtStart() const { return _position == 0; }
  bool IsAtEnd() const { return _info && _position == LapEnd(); }

  /// The picture to show now, good until `Refill`; null if it is still the same.
  const Bitmap* TakePicture();

  /// Sets a worker to make up for what has been used.
  void Refill();

 private:
  int64_t LapEnd() const { return _lapStart + Reel::LapLength(*_info); }
  /// The end of a lap shows its last picture, and not the first of the next.
  int64_t PictureTime() const { return IsAtEnd() ? _position - 1 : _position; }
  int64_t SamplesReady() const { return (std::ssize(_sound) - _floatsPlayed) / kChannels; }

  std::shared_ptr<Reel> _reel;
  std::optional<Task<Reel::Delivery>> _decoding;
  std::optional<VideoInfo> _info;

  std::deque<Reel::Picture> _pictures;
  std::vector<Bitmap> _usedBitmaps;
  std::vector<float> _sound;
  int64_t _floatsPlayed = 0;

  int64_t _position = 0;
  int64_t _lapStart = 0;
};

}  // namespace miravo
