#include "platform/media/codecs/SoundDecoder.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/media/codecs/TrackReader.h"

namespace miravo {

using ffmpeg::Own;
using ffmpeg::Owned;

class SoundDecoder::State {
 public:
  explicit State(MediaSource source) : _reader(std::move(source), AVMEDIA_TYPE_AUDIO) { Begin(); }

  size_t Read(std::span<float> sound) {
    const size_t silence = std::min(_leadIn, sound.size());
    std::ranges::fill(sound.first(silence), 0.f);
    _leadIn -= silence;

    const size_t wanted = silence + std::min(sound.size() - silence, _remaining);
    size_t filled = silence;
    while (filled < wanted && (!_unread.empty() || Decode())) {
      const size_t count = std::min(_unread.size(), wanted - filled);
      // A file of floats can hold anything.
      std::ranges::transform(_unread.first(count), &sound[filled], [](float value) {
        return std::isnan(value) ? 0.f : std::clamp(value, -1.f, 1.f);
      });
      _unread = _unread.subspan(count);
      filled += count;
    }
    _remaining -= filled - silence;
    return filled;
  }

  void Rewind() {
    _reader.Rewind();
    Begin();
  }

 private:
  /// Sample format, rate and channel count, any of which can change in the middle of a file.
  using InputFormat = std::array<int, 3>;
  static constexpr int kLowestRate = 1000;

  static size_t ToFloats(Seconds time) { return ToSamples(std::max(time, Seconds(0))) * kChannels; }

  void Begin() {
    const AVStream& track = _reader.Track();
    _leadIn = track.start_time == AV_NOPTS_VALUE ? 0 : ToFloats(_reader.TimeOf(track.start_time));
    // An MP4 file knows its exact length, which leaves out the padding of its last packet. That
    // would be a gap in every loop.
    _remaining = _reader.IsMp4() && track.duration > 0 ? ToFloats(_reader.LengthOf(track.duration))
                                                       : SIZE_MAX;
    _resampler = nullptr;
    _input = {};
    _unread = {};
  }

  /// False at the end.
  bool Decode() {
    const AVFrame* const frame = _reader.Next();
    if (frame) Prepare(*frame);
    const int count = frame ? frame->nb_samples : 0;
    const int room = _reader.Check(swr_get_out_samples(_resampler.get(), count));
    _converted.resize(static_cast<size_t>(room + 1) * kChannels);

    auto* output = reinterpret_cast<uint8_t*>(_converted.data());
    auto** input = frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr;
    const int made = _reader.Check(swr_convert(_resampler.get(), &output, room, input, count));
    _unread = std::span(_converted).first(static_cast<size_t>(made) * kChannels);
    return frame || made > 0;
  }

  void Prepare(const AVFrame& frame) {
    const InputFormat input{frame.format, frame.sample_rate, frame.ch_layout.nb_channels};
    if (std::exchange(_input, input) == input) return;
    if (frame.sample_rate < kLowestRate) _reader.Fail("its sample rate is too low");

    AVChannelLayout stereo{};
    av_channel_layout_default(&stereo, kChannels);
    SwrContext* resampler = nullptr;
    _reader.Check(swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_FLT, kSampleRate,
                                      const_cast<AVChannelLayout*>(&frame.ch_layout),
                                      static_cast<AVSampleFormat>(frame.format), frame.sample_rate,
                                      0, nullptr));
    _resampler = Own(resampler);
    // Left to itself, FFmpeg plays mono 3 dB softer.
    static constexpr std::array kMonoToBothSides{1.0, 1.0};
    if (frame.ch_layout.nb_channels == 1) swr_set_matrix(resampler, kMonoToBothSides.data(), 1);
    _reader.Check(swr_init(resampler));
  }

  ffmpeg::TrackReader _reader;
  Owned<SwrContext> _resampler;
  InputFormat _input{};
  std::vector<float> _converted;
  std::span<const float> _unread;
  /// In floats: the silence before a track that starts later than its file, and what is left of it.
  size_t _leadIn = 0;
  size_t _remaining = 0;
};

SoundDecoder::SoundDecoder(MediaSource source)
    : _state(std::make_unique<State>(std::move(source))) {}

SoundDecoder::~SoundDecoder() = default;

size_t SoundDecoder::Read(std::span<float> sound) { return _state->Read(sound); }

void SoundDecoder::Rewind() { _state->Rewind(); }

}  // namespace miravo
