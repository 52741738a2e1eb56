/*
 * Muxes encoded tracks into an MP4 under a temporary name, and gives it its real name once it is
 * complete. The order is `NewEncoder` and `AddTrack` for each track, `Begin`, `Write` as often as
 * needed, a last `Write` without a frame for each track, and `Commit`. Failed calls become
 * exceptions through `Check`, and the destructor removes whatever was not committed.
 */
#include "platform/media/codecs/MovieFile.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"

namespace miravo::ffmpeg {
namespace {

/// Some file systems tell only now that the disk is full.
std::error_code FlushToDisk(const std::filesystem::path& path) {
  const int file = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  // `errno` is read before `close`, which could change it. If `open` failed, it still holds that
  // reason.
  const int error = file >= 0 && fsync(file) == 0 ? 0 : errno;
  if (file >= 0) close(file);
  return {error, std::generic_category()};
}

}  // namespace

MovieFile::MovieFile(std::filesystem::path path)
    : _path(std::move(path)), _temporaryPath(_path.string() + ".part") {
  Silence();
  AVFormatContext* format = nullptr;
  Check(avformat_alloc_output_context2(&format, nullptr, "mp4", nullptr));
  _format = Own(format);
}

MovieFile::~MovieFile() {
  // This closes the file before it is removed. After `Commit` the temporary name no longer exists,
  // and nothing is removed.
  _format = nullptr;
  std::error_code isGoneAlready;
  std::filesystem::remove(_temporaryPath, isGoneAlready);
}

Owned<AVCodecContext> MovieFile::NewEncoder(AVCodecID id) const {
  const AVCodec* const codec = avcodec_find_encoder(id);
  if (!codec) Fail(Format("FFmpeg was built without an encoder for {0}", avcodec_get_name(id)));
  auto encoder = Own(avcodec_alloc_context3(codec));
  // MP4 keeps the codec's setup in its header instead of in the packets. The flag only counts if
  // it is set before the encoder is opened.
  encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  return encoder;
}

MovieFile::Track MovieFile::AddTrack(Owned<AVCodecContext> encoder) {
  Check(avcodec_open2(encoder.get(), nullptr, nullptr));
  AVStream* const stream = avformat_new_stream(_format.get(), nullptr);
  if (!stream) throw std::bad_alloc();
  // This is only a wish: writing the header may choose another time base, which is why `Write`
  // converts.
  stream->time_base = encoder->time_base;
  Check(avcodec_parameters_from_context(stream->codecpar, encoder.get()));
  return {std::move(encoder), stream};
}

void MovieFile::Begin() {
  std::error_code error;
  if (_path.has_parent_path()) std::filesystem::create_directories(_path.parent_path(), error);
  Check(error);
  // The prefix keeps a path with a colon from being taken for a URL.
  Check(avio_open(&_format->pb, ("file:" + _temporaryPath.string()).c_str(), AVIO_FLAG_WRITE));
  Check(avformat_write_header(_format.get(), nullptr));
}

// A null frame tells the encoder that no more will come, and the loop then fetches all it held
// back.
void MovieFile::Write(const Track& track, const AVFrame* frame) {
  Check(avcodec_send_frame(track.encoder.get(), frame));
  while (true) {
    const int result = avcodec_receive_packet(track.encoder.get(), _packet.get());
    // The encoder either wants another frame before it gives more, or has been drained.
    if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return;
    Check(result);
    // The H.264 encoder leaves this out, and the last picture would not be shown.
    if (_packet->duration == 0) _packet->duration = 1;
    // Frame 15 in units of 1/30 s becomes 7680 if the stream counts in 1/15360 s.
    av_packet_rescale_ts(_packet.get(), track.encoder->time_base, track.stream->time_base);
    _packet->stream_index = track.stream->index;
    // The muxer may hold a packet until the other track catches up. It takes over the contents, so
    // `_packet` is blank for the next round.
    Check(av_interleaved_write_frame(_format.get(), _packet.get()));
  }
}

void MovieFile::Commit() {
  // The order matters: the trailer completes the file, closing writes out FFmpeg's buffer, and the
  // flush reports a full disk while the real name is still untouched.
  Check(av_write_trailer(_format.get()));
  Check(avio_closep(&_format->pb));
  Check(FlushToDisk(_temporaryPath));
  std::error_code error;
  std::filesystem::rename(_temporaryPath, _path, error);
  Check(error);
}

void MovieFile::Fail(std::string_view reason) const {
  throw IoError(Format("Cannot write '{0}': {1}.", _path.string(), reason));
}

int MovieFile::Check(int result) const {
  if (result < 0) Fail(ErrorText(result));
  return result;
}

void MovieFile::Check(std::error_code error) const {
  if (error) Fail(error.message());
}

}  // namespace miravo::ffmpeg
