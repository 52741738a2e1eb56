#pragma once

#include <istream>
#include <memory>
#include <string_view>

#include "platform/core/base/DateTime.h"
#include "platform/media/codecs/Ffmpeg.h"
#include "platform/media/codecs/MediaSource.h"

namespace miravo::ffmpeg {

/// Decodes the main sound or picture track of a file. Private to this folder.
///
/// FFmpeg is given the bytes and never a name, and may use only containers that are whole in
/// themselves. So neither a path nor a file's content can make it open anything.
class TrackReader {
 public:
  /// The largest picture, in pixels.
  static constexpr int64_t kMostPixels = 4096 * 4096;

  TrackReader(MediaSource source, AVMediaType type);

  /// The next frame, good until the next call; null after the last. There always is a first.
  const AVFrame* Next();
  void Rewind();

  bool IsMp4() const { return _format->iformat == av_find_input_format("mp4"); }
  const AVStream& Track() const { return *_track; }
  bool Has(AVMediaType type) const;
  /// Of the whole file. Call it before `Next`: a file that does not say is read to its end.
  Seconds MeasureDuration();

  Seconds LengthOf(int64_t ticks) const { return Seconds(ticks * av_q2d(_track->time_base)); }
  /// A time stamp of the track, as time since the start of the file.
  Seconds TimeOf(int64_t stamp) const;

  /// Throws `InvalidDataError`, naming the file.
  [[noreturn]] void Fail(std::string_view reason) const;
  int Check(int result) const;

 private:
  void OpenContainer();
  void OpenDecoder();
  void CheckIsWhole() const;
  bool ReadPacket();
  void SendPacket();
  void SkipDamage(int error);

  MediaSource _source;
  AVMediaType _type;
  std::unique_ptr<std::streambuf> _bytes;
  Owned<AVIOContext> _io;
  Owned<AVFormatContext> _format;
  Owned<AVCodecContext> _decoder;
  Owned<AVPacket> _packet = Own(av_packet_alloc());
  Owned<AVFrame> _frame = Own(av_frame_alloc());
  AVStream* _track = nullptr;
  int _damagedPackets = 0;
  bool _hasDecoded = false;
};

}  // namespace miravo::ffmpeg
