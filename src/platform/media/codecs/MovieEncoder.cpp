/*
 * Turns timed pictures and a stream of samples into the two tracks of a movie file. Each track
 * opens its encoder and joins the file when it is constructed, and only then is the file's header
 * written. Pictures pass through an RGBA copy and a YUV conversion, and sound is gathered into
 * blocks, before either is sent to its encoder. Finishing pads the pictures to the sound's length,
 * drains both encoders and commits the file.
 */
#include "platform/media/codecs/MovieEncoder.h"

#include <cstring>
#include <optional>

#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"
#include "platform/media/codecs/MovieFile.h"

namespace miravo {
namespace {

using ffmpeg::MovieFile;
using ffmpeg::Own;
using ffmpeg::Owned;

// Places pictures on a fixed grid of frames, whose numbers must rise. Frames without a picture are
// left out, and the one before stays on show.
class PictureTrack {
 public:
  // YUV420P halves its colour planes both ways, so the size is rounded down to even: 1081 becomes
  // 1080. `_track` must be declared after `_yuv`, since `NewEncoder` reads its size.
  PictureTrack(MovieFile& file, const MovieSettings& settings)
      : _file(file),
        _settings(settings),
        _yuv(ffmpeg::NewPicture(AV_PIX_FMT_YUV420P, settings.width & ~1, settings.height & ~1)),
        _rgba(ffmpeg::NewPicture(AV_PIX_FMT_RGBA, _yuv->width, _yuv->height)),
        _converter(Own(sws_getContext(_yuv->width, _yuv->height, AV_PIX_FMT_RGBA, _yuv->width,
                                      _yuv->height, AV_PIX_FMT_YUV420P, ffmpeg::kScalerFlags,
                                      nullptr, nullptr, nullptr))),
        _track(file.AddTrack(NewEncoder())) {
    // The matrix and the limited range must match what `NewEncoder` writes into the stream, or
    // players show wrong colours.
    ffmpeg::SetYuvEncoding(*_converter, SWS_CS_ITU709, false);
    if (settings.quarterTurns % 4 != 0) TagRotation();
  }

  void Add(PixelView picture, Seconds time) {
    if (picture.width != _settings.width || picture.height != _settings.height ||
        picture.format != PixelFormat::Rgba8) {
      throw ArgumentError("A picture must be Rgba8, and have the size of its movie.");
    }
    // At 30 frames a second, 0.50 s and 0.51 s both round to frame 15. After the first,
    // `_frameCount` is 16, so the second is ignored, as is a time that goes backwards.
    const int64_t frame = _frameCount == 0 ? 0 : FrameAt(time);
    if (frame < _frameCount) return;

    // The rows are copied one by one because the frame pads them, and only up to the even width.
    for (int y = 0; y < _rgba->height; ++y) {
      std::memcpy(_rgba->data[0] + y * _rgba->linesize[0], picture.Row(y),
                  _rgba->width * BytesPerPixel(picture.format));
    }
    // The encoder may still hold the last picture's buffer. If so, this gives the frame a new one
    // to draw into.
    _file.Check(av_frame_make_writable(_yuv.get()));
    _file.Check(sws_scale(_converter.get(), _rgba->data, _rgba->linesize, 0, _rgba->height,
                          _yuv->data, _yuv->linesize));
    WriteAt(frame);
  }

  void Finish(Seconds length) {
    if (_frameCount == 0) _file.Fail("the movie has no pictures");
    // `_yuv` still holds the last picture, which is repeated in the last frame. With 2 s of sound
    // at 30 frames a second and the last picture at frame 50, 60 is more than 51, so it is written
    // again at 59 and ends at 60.
    if (FrameAt(length) > _frameCount) WriteAt(FrameAt(length) - 1);
    _file.Write(_track, nullptr);
  }

 private:
  Owned<AVCodecContext> NewEncoder() const {
    auto encoder = _file.NewEncoder(AV_CODEC_ID_H264);
    encoder->width = _yuv->width;
    encoder->height = _yuv->height;
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    encoder->color_range = AVCOL_RANGE_MPEG;
    encoder->colorspace = AVCOL_SPC_BT709;
    encoder->color_primaries = AVCOL_PRI_BT709;
    encoder->color_trc = AVCOL_TRC_BT709;
    encoder->framerate = {_settings.frameRate, 1};
    encoder->time_base = av_inv_q(encoder->framerate);
    // There is a key frame at least every two seconds, from which a player can start after a jump.
    encoder->gop_size = 2 * _settings.frameRate;
    // Pictures that are stored in the order they are shown keep their times when some are missing.
    encoder->max_b_frames = 0;
    // Enough to keep up with a phone's screen, and the other cores stay with the frames.
    encoder->thread_count = 2;
    av_opt_set(encoder->priv_data, "preset", "veryfast", 0);
    av_opt_set(encoder->priv_data, "crf", "20", 0);
    return encoder;
  }

  // The pixels stay unturned; only the stream carries the matrix. It has to be there before the
  // header is written.
  void TagRotation() const {
    uint8_t* const matrix =
        av_stream_new_side_data(_track.stream, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(int32_t));
    if (!matrix) throw std::bad_alloc();
    av_display_rotation_set(reinterpret_cast<int32_t*>(matrix), 90.0 * _settings.quarterTurns);
  }

  int64_t FrameAt(Seconds time) const { return std::llround(time.count() * _settings.frameRate); }

  void WriteAt(int64_t frame) {
    _yuv->pts = frame;
    // One past the last frame written, gaps included, and so not the number of pictures.
    _frameCount = frame + 1;
    _file.Write(_track, _yuv.get());
  }

  MovieFile& _file;
  MovieSettings _settings;
  Owned<AVFrame> _yuv;
  Owned<AVFrame> _rgba;
  Owned<SwsContext> _converter;
  MovieFile::Track _track;
  int64_t _frameCount = 0;
};

// Gathers interleaved samples into blocks of the size that the encoder asks for, with one plane
// for each channel.
class SoundTrack {
 public:
  // The encoder's sample format and block size are read in the body, since the size is known only
  // once `AddTrack` has opened the encoder.
  explicit SoundTrack(MovieFile& file) : _file(file), _track(file.AddTrack(NewEncoder())) {
    _block->format = _track.encoder->sample_fmt;
    _block->nb_samples = _track.encoder->frame_size;
    _block->pts = 0;
    av_channel_layout_default(&_block->ch_layout, kChannels);
    _file.Check(av_frame_get_buffer(_block.get(), 0));
  }

  // `pts` counts the samples already written, and `_filled` those that still wait in the block.
  Seconds Length() const { return SamplesToTime(_block->pts + _filled); }

  void Add(std::span<const float> sound) {
    if (sound.size() % kChannels != 0) throw ArgumentError("A sound needs both of its channels.");
    for (size_t at = 0; at < sound.size(); at += kChannels) {
      for (int channel = 0; channel < kChannels; ++channel) {
        reinterpret_cast<float*>(_block->data[channel])[_filled] = sound[at + channel];
      }
      if (++_filled == _block->nb_samples) WriteBlock();
    }
  }

  void Finish() {
    // Only the last block may be shorter than the encoder's size.
    if (_filled > 0) WriteBlock();
    _file.Write(_track, nullptr);
  }

 private:
  Owned<AVCodecContext> NewEncoder() const {
    auto encoder = _file.NewEncoder(AV_CODEC_ID_AAC);
    encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    encoder->sample_rate = kSampleRate;
    encoder->time_base = {1, kSampleRate};
    encoder->bit_rate = 128'000;
    av_channel_layout_default(&encoder->ch_layout, kChannels);
    return encoder;
  }

  void WriteBlock() {
    _block->nb_samples = _filled;
    _file.Write(_track, _block.get());
    // With blocks of 1024 samples, the times run 0, 1024, 2048. The encoder may keep the block
    // just sent, so the next one needs a buffer of its own.
    _block->pts += std::exchange(_filled, 0);
    _file.Check(av_frame_make_writable(_block.get()));
  }

  MovieFile& _file;
  MovieFile::Track _track;
  Owned<AVFrame> _block = Own(av_frame_alloc());
  int _filled = 0;
};

}  // namespace

// The tracks refer to `file`, so it is declared first and destroyed last.
class MovieEncoder::State {
 public:
  explicit State(std::filesystem::path path) : file(std::move(path)) {}

  MovieFile file;
  std::optional<PictureTrack> pictures;
  std::optional<SoundTrack> sound;
};

MovieEncoder::MovieEncoder(std::filesystem::path file, const MovieSettings& settings)
    : _state(std::make_unique<State>(std::move(file))) {
  // A size of 0 x 0 with sound skips the pictures. Without sound it comes in here and is refused,
  // as is 640 x 0.
  if (settings.width != 0 || settings.height != 0 || !settings.hasSound) {
    if (settings.width < 2 || settings.height < 2 || settings.frameRate < 1) {
      throw ArgumentOutOfRangeError(Format("A movie cannot be {0} x {1} at {2} frames a second.",
                                           settings.width, settings.height, settings.frameRate));
    }
    _state->pictures.emplace(_state->file, settings);
  }
  if (settings.hasSound) _state->sound.emplace(_state->file);
  // The header describes every track, so none can be added after this.
  _state->file.Begin();
}

MovieEncoder::~MovieEncoder() = default;

void MovieEncoder::AddPicture(PixelView picture, Seconds time) {
  if (!_state->pictures) throw InvalidOperationError("The movie takes no pictures.");
  _state->pictures->Add(picture, time);
}

void MovieEncoder::AddSound(std::span<const float> sound) {
  if (!_state->sound) throw InvalidOperationError("The movie takes no sound.");
  _state->sound->Add(sound);
}

void MovieEncoder::Finish() {
  auto& [file, pictures, sound] = *_state;
  // `Length` includes samples not yet written, so the pictures can finish first. Without sound the
  // length is 0, and the last picture is not repeated.
  if (pictures) pictures->Finish(sound ? sound->Length() : Seconds(0));
  if (sound) sound->Finish();
  file.Commit();
}

}  // namespace miravo
