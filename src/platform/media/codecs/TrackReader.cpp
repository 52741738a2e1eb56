/*
 * Feeds a file's bytes to FFmpeg through callbacks, and decodes one chosen track of it on demand.
 * Opening goes from bytes to container to decoder, each step relying on the one before. `Next`
 * then asks the decoder for a frame, and gives it another packet whenever it wants more.
 * `MeasureDuration` and `Next` draw on the same reading position, which `Rewind` sets back to the
 * start.
 */
#include "platform/media/codecs/TrackReader.h"

#include <fstream>

#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"

namespace miravo::ffmpeg {
namespace {

constexpr const char* kContainers = "aac,aiff,avi,caf,flac,matroska,mov,mp3,mpegts,ogg,wav";
constexpr int kBufferSize = 32 * 1024;
/// Sound files often end in a tag or half a packet, which is no reason to refuse them.
constexpr int kMostDamagedPackets = 4;

/// Reads bytes in place, where a `std::stringbuf` would copy them.
class MemoryBuffer : public std::streambuf {
 public:
  // `setg` wants plain pointers, but nothing is written through them. The string must outlive the
  // buffer and stay unchanged.
  explicit MemoryBuffer(const std::string& bytes) {
    char* const first = const_cast<char*>(bytes.data());
    setg(first, first, first + bytes.size());
  }

 private:
  pos_type seekoff(off_type offset, std::ios::seekdir from, std::ios::openmode) override {
    const off_type size = egptr() - eback();
    const off_type base = from == std::ios::beg   ? 0
                          : from == std::ios::end ? size
                                                  : gptr() - eback();
    // Seeking before the start fails, while seeking past the end stops at the end: at 40 of 100
    // bytes, moving by 80 leads to 100. Limiting the offset before it is added keeps a huge one
    // from overflowing.
    if (offset < -base) return -1;
    setg(eback(), eback() + base + std::min(offset, size - base), egptr());
    return gptr() - eback();
  }
};

std::unique_ptr<std::streambuf> OpenBytes(const MediaSource& source) {
  if (source.bytes) return std::make_unique<MemoryBuffer>(*source.bytes);
  // A pipe or a device could keep the reader waiting for ever.
  std::error_code isNoFile;
  // With an error code this gives false where it would otherwise throw, so a path that cannot be
  // examined is also reported as no file.
  if (!std::filesystem::is_regular_file(source.name, isNoFile)) {
    throw FileNotFoundError(Format("There is no file at '{0}'.", source.name));
  }
  auto file = std::make_unique<std::filebuf>();
  if (!file->open(source.name, std::ios::in | std::ios::binary)) {
    throw IoError(Format("Cannot read '{0}'.", source.name));
  }
  return file;
}

// FFmpeg is C code, which no exception may cross, so a failed read becomes an error code. A short
// read is passed on as it is; only an empty one means the end.
int ReadBytes(void* bytes, uint8_t* into, int size) noexcept {
  try {
    const auto count =
        static_cast<std::streambuf*>(bytes)->sgetn(reinterpret_cast<char*>(into), size);
    return count > 0 ? static_cast<int>(count) : AVERROR_EOF;
  } catch (const std::ios::failure&) {
    return AVERROR(EIO);
  }
}

int64_t SeekBytes(void* bytes, int64_t offset, int whence) noexcept {
  // FFmpeg then finds the size by seeking to the end.
  if (whence & AVSEEK_SIZE) return AVERROR(ENOSYS);
  const auto from = whence == SEEK_SET   ? std::ios::beg
                    : whence == SEEK_END ? std::ios::end
                                         : std::ios::cur;
  return static_cast<std::streambuf*>(bytes)->pubseekoff(offset, from, std::ios::in);
}

int RefuseToOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
  return AVERROR(EPERM);
}

}  // namespace

// The bytes are opened from `_source`, as the parameter has been moved from by then. A buffer in
// memory also needs the member to stay alive.
TrackReader::TrackReader(MediaSource source, AVMediaType type)
    : _source(std::move(source)), _type(type), _bytes(OpenBytes(_source)) {
  Silence();
  OpenContainer();
  OpenDecoder();
  CheckIsWhole();
}

void TrackReader::Rewind() {
  // Only MP4 seeks exactly. The others are opened anew, which takes as long as several pictures.
  if (!IsMp4() ||
      av_seek_frame(_format.get(), _track->index, INT32_MIN, AVSEEK_FLAG_BACKWARD) < 0) {
    OpenContainer();
  }
  // The old decoder may be drained or still hold later frames. After `OpenContainer` this is also
  // what points `_track` into the new container, so a reference from `Track` must not be kept
  // across a rewind.
  OpenDecoder();
  _damagedPackets = 0;
  _hasDecoded = false;
}

void TrackReader::OpenContainer() {
  // The old context still points to the old `_io`, so it has to go first.
  _format = nullptr;
  SeekBytes(_bytes.get(), 0, SEEK_SET);
  auto* const buffer = static_cast<uint8_t*>(av_malloc(kBufferSize));
  _io =
      Own(avio_alloc_context(buffer, kBufferSize, 0, _bytes.get(), ReadBytes, nullptr, SeekBytes));

  AVFormatContext* format = Own(avformat_alloc_context()).release();
  // With `pb` set beforehand, FFmpeg reads through the callbacks and does not open the empty name
  // below.
  format->pb = _io.get();
  format->io_open = RefuseToOpen;
  // The context frees its option strings itself, so it needs copies of its own.
  format->format_whitelist = av_strdup(kContainers);
  format->protocol_whitelist = av_strdup("none");
  // A failure frees the context.
  if (avformat_open_input(&format, "", nullptr, nullptr) < 0) {
    Fail("it is not a sound or video file, or it is damaged");
  }
  _format.reset(format);

  // Looking at the tracks decodes a little of each, so the limit has to hold here already.
  std::vector<AVDictionary*> limits(format->nb_streams);
  for (auto& limit : limits) av_dict_set_int(&limit, "max_pixels", kMostPixels, 0);
  const int result = avformat_find_stream_info(format, limits.data());
  // Freed before `Check`, which may throw.
  for (auto& limit : limits) av_dict_free(&limit);
  Check(result);
}

void TrackReader::OpenDecoder() {
  const AVCodec* codec = nullptr;
  const int index = av_find_best_stream(_format.get(), _type, -1, -1, &codec, 0);
  if (index == AVERROR_STREAM_NOT_FOUND) {
    Fail(_type == AVMEDIA_TYPE_VIDEO ? "it has no pictures" : "it has no sound");
  }
  _track = _format->streams[Check(index)];
  // Spares the demuxer work on the other tracks. `ReadPacket` still filters by index.
  for (AVStream* track : std::span(_format->streams, _format->nb_streams)) {
    if (track != _track) track->discard = AVDISCARD_ALL;
  }

  _decoder = Own(avcodec_alloc_context3(codec));
  Check(avcodec_parameters_to_context(_decoder.get(), _track->codecpar));
  _decoder->pkt_timebase = _track->time_base;
  // The limit given to `avformat_find_stream_info` does not carry over to this decoder.
  _decoder->max_pixels = kMostPixels;
  Check(avcodec_open2(_decoder.get(), codec, nullptr));
}

// Half a download would otherwise just seem to end early.
void TrackReader::CheckIsWhole() const {
  const int count = avformat_index_get_entries_count(_track);
  if (!IsMp4() || count == 0) return;
  // The last sample has to end inside the file. One of 200 bytes at 900 needs 1100, so a file of
  // 1000 is refused. Without an index there is nothing to compare, and the file passes.
  const AVIndexEntry& last = *avformat_index_get_entry(_track, count - 1);
  if (last.pos > avio_size(_io.get()) - last.size) Fail("its end is missing");
}

// Each round gets a frame, reaches the end, or feeds the decoder and tries again. Further calls
// after the end give null again, until `Rewind`.
const AVFrame* TrackReader::Next() {
  while (true) {
    const int result = avcodec_receive_frame(_decoder.get(), _frame.get());
    if (result == 0) {
      _hasDecoded = true;
      return _frame.get();
    }
    if (result == AVERROR_EOF) {
      if (!_hasDecoded) Fail("nothing in it can be decoded");
      return nullptr;
    }
    result == AVERROR(EAGAIN) ? SendPacket() : SkipDamage(result);
  }
}

bool TrackReader::ReadPacket() {
  do {
    av_packet_unref(_packet.get());
    const int result = av_read_frame(_format.get(), _packet.get());
    if (result == AVERROR_EOF) return false;
    // A read error other than the end throws at once; it does not count as a damaged packet.
    Check(result);
  } while (_packet->stream_index != _track->index);
  return true;
}

void TrackReader::SendPacket() {
  // The null packet at the end makes the decoder hand out the frames it has held back, and then
  // report the end.
  const int result = avcodec_send_packet(_decoder.get(), ReadPacket() ? _packet.get() : nullptr);
  if (result < 0) SkipDamage(result);
}

void TrackReader::SkipDamage(int error) {
  // Four errors are let pass and the fifth throws. Good frames in between do not reset the count;
  // only `Rewind` does.
  if (++_damagedPackets > kMostDamagedPackets) Check(error);
}

bool TrackReader::Has(AVMediaType type) const {
  const AVCodec* codec = nullptr;
  // Asking for the codec makes FFmpeg pass over tracks that it has no decoder for.
  return av_find_best_stream(_format.get(), type, -1, -1, &codec, 0) >= 0;
}

Seconds TrackReader::MeasureDuration() {
  if (_format->duration > 0) return std::chrono::microseconds(_format->duration);
  Seconds end{};
  while (ReadPacket()) {
    if (_packet->pts == AV_NOPTS_VALUE) continue;
    // Packets come in decoding order, so the last one need not end last.
    end = std::max(end, TimeOf(_packet->pts) + LengthOf(_packet->duration));
  }
  Rewind();
  return end;
}

Seconds TrackReader::TimeOf(int64_t stamp) const {
  const int64_t start = _format->start_time == AV_NOPTS_VALUE ? 0 : _format->start_time;
  // The file's start is in microseconds, the stamp in ticks of the track. With 90000 ticks a
  // second and a start of 1400000, stamp 216000 gives 2.4 - 1.4 = 1 second.
  return LengthOf(stamp) - std::chrono::microseconds(start);
}

void TrackReader::Fail(std::string_view reason) const {
  throw InvalidDataError(Format("Cannot play '{0}': {1}.", _source.name, reason));
}

int TrackReader::Check(int result) const {
  if (result < 0) Fail(ErrorText(result));
  return result;
}

}  // namespace miravo::ffmpeg
