#pragma once

#include <filesystem>
#include <memory>

#include "platform/tracking/camera/ClockedSource.h"

namespace miravo {
class VideoDecoder;
}

namespace miravo::tracking {

/// A camera that plays back a video file, of any container and codec that the media library
/// reads, at the file's own rate against the frame clock, from its first picture again after its
/// last. The pictures are RGBA, upright as the file says they are shown.
class VideoFileSource final : public ClockedSource {
 public:
  /// Opens the file at once and throws `IoError` or `InvalidDataError` naming it. The intrinsics
  /// are those of `IntrinsicsForFile`.
  explicit VideoFileSource(const std::filesystem::path& file);
  VideoFileSource(const std::filesystem::path& file, Intrinsics intrinsics);
  ~VideoFileSource() override;

  std::string Description() const override { return _file.string(); }
  const Intrinsics& CameraIntrinsics() const { return _intrinsics; }

 private:
  std::optional<CameraFrame> Produce() override;
  void Rewind() override;

  std::filesystem::path _file;
  std::unique_ptr<VideoDecoder> _decoder;
  Intrinsics _intrinsics;
  /// Where the current pass through the file begins, in the source's time.
  double _passStart = 0;
  double _lastTime = 0;
  double _lastStep = 1.0 / 30;
};

}  // namespace miravo::tracking
