#pragma once

#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/tracking/camera/ICameraSource.h"

namespace miravo::tracking {

/// A camera that looks at one still picture (PNG or JPEG), delivering it at a steady rate.
class PictureSource final : public ICameraSource {
 public:
  /// Reads the picture at once and throws `IoError` or `InvalidDataError` naming the file.
  /// Without intrinsics, a camera with a horizontal field of view of 60° is assumed.
  explicit PictureSource(const std::filesystem::path& file, double framesPerSecond = 30);
  PictureSource(const std::filesystem::path& file, Intrinsics intrinsics,
                double framesPerSecond = 30);
  ~PictureSource() override;

  void Start(CameraFrames& frames) override;
  void Stop() override;
  bool IsRunning() const override { return _thread.joinable(); }
  std::string Description() const override { return _file.string(); }

  const CameraFrame& Frame() const { return _frame; }

 private:
  std::filesystem::path _file;
  CameraFrame _frame;
  double _framesPerSecond;
  std::atomic<bool> _stopping{false};
  std::thread _thread;
};

/// A PNG or JPEG file as a camera image, RGB or RGBA. Throws `IoError` or `InvalidDataError`
/// naming the file.
CameraImage ReadCameraImage(const std::filesystem::path& file);

/// A camera with the given horizontal field of view, centred, for a picture of that size.
Intrinsics IntrinsicsFromFieldOfView(int width, int height, double horizontalDegrees);

}  // namespace miravo::tracking
