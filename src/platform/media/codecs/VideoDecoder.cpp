/*
 * Steps through a video by time, with a `TrackReader` to decode and a `PictureConverter` to make
 * bitmaps. The state holds the current frame and the one after it, whose time tells when the
 * current one is replaced. `Read` moves on until the next frame is later than `now`, and converts
 * only the frame it stops at.
 */
#include "platform/media/codecs/VideoDecoder.h"

#include "platform/core/base/Errors.h"
#include "platform/media/codecs/PictureConverter.h"

namespace miravo {

class VideoDecoder::State {
 public:
  // Members are initialised in the order of their declaration, which matters here:
  // `MeasureDuration` may read the whole file and rewind, so it must come before the first `Next`,
  // and the converter needs that first frame.
  explicit State(MediaSource source)
      : _reader(std::move(source), AVMEDIA_TYPE_VIDEO),
        _info{.duration = _reader.MeasureDuration(), .hasSound = _reader.Has(AVMEDIA_TYPE_AUDIO)},
        _next(_reader.Next()),
        _converter(_reader, *_next) {
    _info.width = _converter.Width();
    _info.height = _converter.Height();
    const auto* const format = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(_next->format));
    _info.isTransparent = format && (format->flags & AV_PIX_FMT_FLAG_ALPHA);
  }

  const VideoInfo& Info() const { return _info; }
  std::optional<Seconds> NextTime() const {
    return _next ? std::optional(_nextTime) : std::nullopt;
  }

  Seconds Read(Bitmap& picture, Seconds now) {
    if (!_next) throw InvalidOperationError("The video has no more pictures.");
    Seconds time{};
    // With pictures at 0, 40, 80 and 120 ms and `now` at 90, this stops at 80. The default `now`
    // takes exactly one step.
    do {
      time = _nextTime;
      Advance();
    } while (_next && _nextTime <= now);
    _converter.Convert(*_current, picture);
    return time;
  }

  void Rewind() {
    _reader.Rewind();
    _next = _reader.Next();
    _nextTime = {};
  }

 private:
  void Advance() {
    av_frame_unref(_current.get());
    // `_next` is the reader's own frame, which its next call overwrites, so `_current` takes a
    // reference first. Clearing `_next` leaves no stale pointer if that call throws.
    _reader.Check(av_frame_ref(_current.get(), std::exchange(_next, nullptr)));
    _next = _reader.Next();
    if (!_next) return;
    const int64_t stamp = _next->best_effort_timestamp;
    // A frame without a stamp follows when the current one ends. Times do not run backwards: a
    // stamp of 30 ms after 40 counts as 40.
    _nextTime = stamp == AV_NOPTS_VALUE ? _nextTime + _reader.LengthOf(_current->pkt_duration)
                                        : std::max(_nextTime, _reader.TimeOf(stamp));
  }

  ffmpeg::TrackReader _reader;
  VideoInfo _info;
  /// Decoding runs one picture ahead, to know how long the current one lasts.
  ffmpeg::Owned<AVFrame> _current = ffmpeg::Own(av_frame_alloc());
  const AVFrame* _next;
  /// The first picture is shown from the start, even if the sound begins before it.
  Seconds _nextTime{};
  ffmpeg::PictureConverter _converter;
};

VideoDecoder::VideoDecoder(MediaSource source)
    : _state(std::make_unique<State>(std::move(source))) {}

// Defined here because `unique_ptr` needs the complete `State` to delete it.
VideoDecoder::~VideoDecoder() = default;

const VideoInfo& VideoDecoder::Info() const { return _state->Info(); }

std::optional<Seconds> VideoDecoder::NextTime() const { return _state->NextTime(); }

Seconds VideoDecoder::Read(Bitmap& picture, Seconds now) { return _state->Read(picture, now); }

void VideoDecoder::Rewind() { _state->Rewind(); }

}  // namespace miravo
