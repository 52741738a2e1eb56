#pragma once

#include <memory>
#include <optional>

#include "platform/core/base/DateTime.h"
#include "platform/media/codecs/MediaSource.h"
#include "platform/render/pictures/Bitmap.h"

namespace miravo {

struct VideoInfo {
  /// As the video is shown: upright, and in square pixels.
  int width = 0;
  int height = 0;
  Seconds duration{};
  bool hasSound = false;
  /// Whether the pictures have an alpha channel of their own.
  bool isTransparent = false;
};

/// Reads a video's pictures in order. It needs no application and no GL, and may be used on any one
/// thread at a time.
///
/// It throws `IoError` for a file that cannot be read and `InvalidDataError` for one that is
/// damaged or has no pictures. Both name the file.
class VideoDecoder {
 public:
  explicit VideoDecoder(MediaSource source);
  ~VideoDecoder();

  const VideoInfo& Info() const;

  /// When the next picture is due; none after the last.
  std::optional<Seconds> NextTime() const;

  /// Makes `picture` the next picture, of the size in `Info`, and gives its time. Those that a
  /// later one has replaced by `now` are passed over. There must be a next one.
  Seconds Read(Bitmap& picture, Seconds now = Seconds::min());

  void Rewind();

 private:
  class State;
  std::unique_ptr<State> _state;
};

}  // namespace miravo
