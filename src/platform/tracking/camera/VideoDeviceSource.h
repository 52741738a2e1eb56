#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/tracking/camera/ICameraSource.h"

namespace miravo::tracking {

/// A camera attached to this computer: a video device (`/dev/video0`), streaming into memory that
/// it shares with the driver. It takes pictures in YUYV or Motion-JPEG, whichever the device
/// offers first, and delivers them as RGB, in real time, on a thread of its own. A device that
/// goes away or fails stops the source, with one warning; the tracker then sees a camera that no
/// longer delivers.
class VideoDeviceSource final : public ICameraSource {
 public:
  /// Opens the device and agrees a picture size near the one asked for. Throws `IoError` naming
  /// the device when it is not there or cannot be opened, and `NotSupportedError` naming it when
  /// it does not stream video in a format that this source reads. Without intrinsics, a camera
  /// with a horizontal field of view of `kDefaultFieldOfView` is assumed.
  explicit VideoDeviceSource(std::filesystem::path device, int width = 640, int height = 480);
  ~VideoDeviceSource() override;

  void Start(CameraFrames& frames) override;
  void Stop() override;
  bool IsRunning() const override { return _isRunning; }
  std::string Description() const override { return _device.string(); }

  const Intrinsics& CameraIntrinsics() const { return _intrinsics; }

 private:
  class Streaming;

  void Run(CameraFrames& frames);

  std::filesystem::path _device;
  std::unique_ptr<Streaming> _stream;
  Intrinsics _intrinsics;
  std::atomic<bool> _stopping{false};
  std::atomic<bool> _isRunning{false};
  std::thread _thread;
};

}  // namespace miravo::tracking
