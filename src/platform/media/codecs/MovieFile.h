#pragma once

#include <filesystem>
#include <string_view>

#include "platform/media/codecs/Ffmpeg.h"

namespace miravo::ffmpeg {

/// An MP4 file that is being written. It has a temporary name until `Commit`, and is deleted if it
/// never gets there. Private to this folder.
class MovieFile {
 public:
  /// An open encoder and the track that it feeds.
  struct Track {
    Owned<AVCodecContext> encoder;
    AVStream* stream = nullptr;
  };

  explicit MovieFile(std::filesystem::path path);
  ~MovieFile();

  Owned<AVCodecContext> NewEncoder(AVCodecID id) const;
  /// Opens the encoder. All tracks are added before `Begin`.
  Track AddTrack(Owned<AVCodecContext> encoder);
  void Begin();
  /// No frame ends the track.
  void Write(const Track& track, const AVFrame* frame);
  void Commit();

  /// Throws `IoError`, naming the file.
  [[noreturn]] void Fail(std::string_view reason) const;
  int Check(int result) const;

 private:
  void Check(std::error_code error) const;

  std::filesystem::path _path;
  std::filesystem::path _temporaryPath;
  Owned<AVFormatContext> _format;
  Owned<AVPacket> _packet = Own(av_packet_alloc());
};

}  // namespace miravo::ffmpeg
