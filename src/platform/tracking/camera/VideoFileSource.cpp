/*
 * Plays a video file in an endless loop, one timed picture for each `Produce`. The decoder's times
 * begin anew with every pass, so `_passStart` adds up the passes before and keeps the timestamps
 * from going back. The base class calls `Rewind` before its worker exists and `Produce` on it, so
 * the decoder needs no lock.
 */
#include "platform/tracking/camera/VideoFileSource.h"

#include "platform/media/codecs/VideoDecoder.h"
#include "platform/tracking/camera/CameraFiles.h"

namespace miravo::tracking {

VideoFileSource::VideoFileSource(const std::filesystem::path& file)
    : _file(file), _decoder(std::make_unique<VideoDecoder>(MediaSource::File(file))) {
  const VideoInfo& info = _decoder->Info();
  _intrinsics = IntrinsicsForFile(file, info.width, info.height);
}

VideoFileSource::VideoFileSource(const std::filesystem::path& file, Intrinsics intrinsics)
    : VideoFileSource(file) {
  // The given intrinsics may describe another picture size, so they are scaled to the video's.
  _intrinsics = intrinsics.ScaledTo(_decoder->Info().width, _decoder->Info().height);
}

VideoFileSource::~VideoFileSource() { Stop(); }

void VideoFileSource::Rewind() {
  _decoder->Rewind();
  _passStart = 0;
  _lastTime = 0;
}

std::optional<CameraFrame> VideoFileSource::Produce() {
  if (!_decoder->NextTime()) {
    // The next pass begins one picture's length after the last picture, or where the file says
    // it ends, if that is later.
    const double length = std::max(_decoder->Info().duration.count(), _lastTime + _lastStep);
    _decoder->Rewind();
    // A last picture at 9.9 with a step of 0.1 and a stated duration of 9.5 adds 10.0.
    _passStart += length;
    _lastTime = 0;
  }
  Bitmap picture;
  const double time = _decoder->Read(picture).count();
  // A first picture at 0 leaves the step alone, so even a file of one picture moves time on by
  // 1/30.
  if (time > _lastTime) _lastStep = time - _lastTime;
  _lastTime = time;

  const auto format =
      picture.Format() == PixelFormat::Rgb8 ? ImagePixelFormat::Rgb888 : ImagePixelFormat::Rgba8888;
  return CameraFrame{
      .image = CameraImage(picture.Bytes(), picture.Width(), picture.Height(), format),
      .intrinsics = _intrinsics,
      .timestamp = _passStart + time};
}

}  // namespace miravo::tracking
