#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/tracking/camera/ClockedSource.h"

namespace miravo::tracking {

/// A camera held still in front of one picture (PNG or JPEG), delivering it at a steady rate
/// against the frame clock. Like a real camera's, each frame carries a little sensor noise of its
/// own, the same in every run, so that the pictures are never the same bytes twice, which the
/// tracker would take for a frozen camera.
class PictureSource final : public ClockedSource {
 public:
  /// Reads the picture at once and throws `IoError` or `InvalidDataError` naming the file. The
  /// intrinsics are those of `IntrinsicsForFile`.
  explicit PictureSource(const std::filesystem::path& file, double framesPerSecond = 30);
  PictureSource(const std::filesystem::path& file, Intrinsics intrinsics,
                double framesPerSecond = 30);
  ~PictureSource() override;

  std::string Description() const override { return _file.string(); }

  /// The picture as read, without noise.
  const CameraFrame& Frame() const { return _frame; }

 private:
  std::optional<CameraFrame> Produce() override;
  void Rewind() override { _count = 0; }

  std::filesystem::path _file;
  CameraFrame _frame;
  double _framesPerSecond;
  /// Small deviations, which each frame reads from a place of its own.
  std::vector<int8_t> _noise;
  uint64_t _count = 0;
};

}  // namespace miravo::tracking
