#include "platform/tracking/camera/PictureSource.h"

#include <chrono>
#include <cmath>
#include <numbers>

#include "platform/core/base/Errors.h"
#include "platform/render/pictures/PictureFiles.h"

namespace miravo::tracking {

CameraImage ReadCameraImage(const std::filesystem::path& file) {
  const Bitmap picture = ReadPicture(file);
  const auto format =
      picture.Format() == PixelFormat::Rgb8 ? ImagePixelFormat::Rgb888 : ImagePixelFormat::Rgba8888;
  return {picture.Bytes(), picture.Width(), picture.Height(), format};
}

Intrinsics IntrinsicsFromFieldOfView(int width, int height, double horizontalDegrees) {
  const double focal = width / 2.0 / std::tan(horizontalDegrees * std::numbers::pi / 360);
  return {focal, focal, (width - 1) / 2.0, (height - 1) / 2.0, width, height};
}

PictureSource::PictureSource(const std::filesystem::path& file, double framesPerSecond)
    : _file(file), _framesPerSecond(framesPerSecond) {
  _frame.image = ReadCameraImage(file);
  _frame.intrinsics = IntrinsicsFromFieldOfView(_frame.image.Width(), _frame.image.Height(), 60);
}

PictureSource::PictureSource(const std::filesystem::path& file, Intrinsics intrinsics,
                             double framesPerSecond)
    : PictureSource(file, framesPerSecond) {
  _frame.intrinsics = intrinsics;
}

PictureSource::~PictureSource() { Stop(); }

void PictureSource::Start(CameraFrames& frames) {
  if (_thread.joinable()) throw InvalidOperationError("The picture camera is already running.");
  _stopping = false;
  const miravo::CameraFrame still = ToDeviceFrame(_frame);
  _thread = std::thread([this, &frames, still] {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration<double>(1 / _framesPerSecond);
    const auto start = Clock::now();
    for (int count = 0; !_stopping; ++count) {
      miravo::CameraFrame frame = still;
      frame.timestamp = count / _framesPerSecond;
      frames.Put(std::move(frame));
      std::this_thread::sleep_until(start + period * (count + 1));
    }
  });
}

void PictureSource::Stop() {
  _stopping = true;
  if (_thread.joinable()) _thread.join();
}

}  // namespace miravo::tracking
