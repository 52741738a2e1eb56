/*
 * Turns a decoded frame upright in two steps: `Convert` has swscale write it to `_rgba` in square
 * pixels, and `CopyUpright` then turns or mirrors that into the caller's bitmap. Size and
 * orientation are settled once, from the first frame and the track. `Prepare` has to run before
 * each scaling, because it replaces the scaler when a frame's format differs from the last one's.
 */
#include "platform/media/codecs/PictureConverter.h"

#include <cstring>

namespace miravo::ffmpeg {
namespace {

constexpr int kPixelSize = 4;
/// A file that does not name its matrix is taken for BT.601 up to this height, as players do.
constexpr int kStandardDefinition = 576;

// Only the width is stretched: 1440 x 1080 with a pixel shape of 4:3 becomes 1920 x 1080. The
// track's shape goes before the frame's, and an unknown one counts as square.
int SquareWidth(const AVStream& track, const AVFrame& frame) {
  const AVRational shape =
      track.sample_aspect_ratio.num > 0 ? track.sample_aspect_ratio : frame.sample_aspect_ratio;
  const double stretch = shape.num > 0 && shape.den > 0 ? std::clamp(av_q2d(shape), 0.25, 4.0) : 1;
  return static_cast<int>(std::ceil(frame.width * stretch));
}

}  // namespace

PictureConverter::PictureConverter(const TrackReader& reader, const AVFrame& first)
    : _reader(reader),
      _rgba(NewPicture(AV_PIX_FMT_RGBA, SquareWidth(reader.Track(), first), first.height)) {
  // The longer side is the same with or without a quarter turn, so this needs no orientation yet.
  if (std::max(Width(), Height()) > Bitmap::kMaxSide) reader.Fail("its pictures are too large");
  ReadOrientation();
}

void PictureConverter::ReadOrientation() {
  std::array<int32_t, 9> matrix{};
  size_t size = 0;
  const uint8_t* data = av_stream_get_side_data(&_reader.Track(), AV_PKT_DATA_DISPLAYMATRIX, &size);
  if (!data || size < sizeof(matrix)) return;
  std::memcpy(matrix.data(), data, sizeof(matrix));

  // The stored point (x, y) is shown at (a x + c y, b x + d y).
  const int64_t a = matrix[0], b = matrix[1], c = matrix[3], d = matrix[4];
  // Only signs and relative sizes count, so the fixed-point scale can stay. With a = 0, b = 1, c =
  // -1, d = 0, the point (x, y) is shown at (-y, x): sideways, with X reversed. Other angles go to
  // a nearby quarter turn.
  _isSideways = std::abs(b) > std::abs(a);
  _reversesX = (_isSideways ? c : a) < 0;
  _reversesY = (_isSideways ? b : d) < 0;
}

void PictureConverter::Convert(const AVFrame& frame, Bitmap& picture) {
  Prepare(frame);
  _reader.Check(sws_scale(_scaler.get(), frame.data, frame.linesize, 0, frame.height, _rgba->data,
                          _rgba->linesize));
  if (picture.Width() != Width() || picture.Height() != Height() ||
      picture.Format() != PixelFormat::Rgba8) {
    picture = Bitmap(Width(), Height());
  }
  CopyUpright(picture);
}

void PictureConverter::Prepare(const AVFrame& frame) {
  const InputFormat input{frame.width, frame.height, frame.format, frame.colorspace,
                          frame.color_range};
  // `_input` starts as zeros, which no real frame matches, so the first one always makes a scaler.
  if (input == _input) return;

  // The output size is that of `_rgba`, so a frame that changes size in mid-file is scaled to fit
  // the first.
  _scaler.reset(sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                               _rgba->width, _rgba->height, AV_PIX_FMT_RGBA, kScalerFlags, nullptr,
                               nullptr, nullptr));
  if (!_scaler) _reader.Fail("its pixel format is not supported");

  const int guess = frame.height > kStandardDefinition ? SWS_CS_ITU709 : SWS_CS_ITU601;
  const int matrix = frame.colorspace == AVCOL_SPC_UNSPECIFIED ? guess : frame.colorspace;
  SetYuvEncoding(*_scaler, matrix, frame.color_range == AVCOL_RANGE_JPEG);
  _input = input;
}

// Walks the shown picture and finds each stored pixel by two byte strides. Take 3 x 2 stored
// pixels, sideways with X reversed: the result is 2 x 3, and its top left pixel comes from the
// start of the last stored row.
void PictureConverter::CopyUpright(Bitmap& picture) const {
  const ptrdiff_t rowSize = _rgba->linesize[0];
  const ptrdiff_t across = _isSideways ? rowSize : kPixelSize;
  const ptrdiff_t down = _isSideways ? kPixelSize : rowSize;
  const ptrdiff_t step = _reversesX ? -across : across;
  const int width = Width();
  const int height = Height();

  for (int y = 0; y < height; ++y) {
    const uint8_t* const from = _rgba->data[0] + (_reversesY ? height - 1 - y : y) * down +
                                (_reversesX ? width - 1 : 0) * across;
    uint8_t* const row = picture.Row(y);
    // Shown rows are stored rows here, perhaps in reverse order, so each can be copied whole.
    if (step == kPixelSize) {
      std::memcpy(row, from, picture.View().RowBytes());
    } else {
      for (int x = 0; x < width; ++x) {
        std::memcpy(row + x * kPixelSize, from + x * step, kPixelSize);
      }
    }
  }
}

}  // namespace miravo::ffmpeg
