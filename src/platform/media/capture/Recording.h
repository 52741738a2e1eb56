#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/media/codecs/MovieEncoder.h"

namespace miravo {

/// The bounded queue between the main thread, which adds to a movie, and whichever worker encodes
/// it. A failure is logged where it happens, deletes the file, and is kept for `Failure`.
class Recording {
 public:
  Recording(std::filesystem::path file, const MovieSettings& settings);
  /// Completes a movie that has ended, even if the workers stopped before its turn came.
  ~Recording();

  const std::filesystem::path& File() const { return _file; }

  /// False while the encoder is too far behind. A picture that is added then is dropped.
  bool HasRoom() const;
  /// A picture that the encoder is done with, to be filled again; empty when there is none.
  Bitmap SparePicture();
  void AddPicture(Bitmap picture, Seconds time);
  void AddSound(std::span<const float> sound);
  /// Nothing may be added after this.
  void End();

  /// Encodes what is waiting, and completes the file once the movie has ended. Any thread may call
  /// it, and waits for its turn.
  void Encode() noexcept;

  /// None unless the movie is lost.
  std::optional<std::string> Failure() const;

 private:
  struct Picture {
    Bitmap bitmap;
    Seconds time;
  };
  struct Backlog {
    std::vector<Picture> pictures;
    std::vector<float> sound;
    bool hasEnded = false;
  };

  void EncodeBacklog();
  /// Gives the pictures of `_encoding` back as spares and empties it, keeping its memory.
  void Recycle();
  void Fail(const std::string& reason);

  const std::filesystem::path _file;
  const MovieSettings _settings;

  mutable std::mutex _backlogMutex;
  Backlog _backlog;
  /// So that a long recording allocates no more pictures than a short one.
  std::vector<Bitmap> _spares;
  /// The backlog that the encoder works on, under `_encoderMutex`. It trades places with the one
  /// that is filled, so that the memory of both serves the whole recording.
  Backlog _encoding;
  std::optional<std::string> _failure;

  std::mutex _encoderMutex;
  std::optional<MovieEncoder> _encoder;
};

}  // namespace miravo
