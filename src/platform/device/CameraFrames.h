#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace miravo {

enum class CameraPixelFormat { Gray8, Rgb8, Rgba8 };

/// The pinhole model of the camera that took a frame, in the frame's pixels, from its top left
/// corner with y down.
struct CameraIntrinsics {
  float fx = 0;
  float fy = 0;
  float cx = 0;
  float cy = 0;
};

/// One picture of the phone's camera.
struct CameraFrame {
  int width = 0;
  int height = 0;
  CameraPixelFormat format = CameraPixelFormat::Rgba8;
  /// Rows from the top down, with no gap between them.
  std::vector<uint8_t> pixels;
  CameraIntrinsics intrinsics;
  /// The camera's own clock, in seconds.
  double timestamp = 0;
  /// Counts the frames put in, from 1, so that a reader can tell a new one from the last.
  uint64_t number = 0;
};

/// The latest frame of the phone's camera: `AppWide<CameraFrames>()`. The host puts frames in on
/// whatever thread its camera delivers them; a reader takes the latest one. Older ones are dropped,
/// since a tracker wants only the newest picture.
///
/// A reader that wants pictures holds the camera open, as a phone's camera takes pictures only
/// while an app has it open; a camera of our own may rest while nobody does. The last reader to
/// close it leaves no picture behind, so that the next to open it sees none older than its opening.
/// A host's camera may go on putting frames in whether or not the camera is open.
class CameraFrames {
 public:
  void Open() {
    std::lock_guard lock(_mutex);
    ++_openings;
  }

  void Close() {
    std::lock_guard lock(_mutex);
    if (_openings > 0 && --_openings == 0) _latest.reset();
  }

  bool IsOpen() const {
    std::lock_guard lock(_mutex);
    return _openings > 0;
  }

  void Put(CameraFrame frame) {
    auto shared = std::make_shared<CameraFrame>(std::move(frame));
    std::lock_guard lock(_mutex);
    shared->number = ++_count;
    _latest = std::move(shared);
  }

  /// None before the first frame. The frame stays as it is while the reader holds it.
  std::shared_ptr<const CameraFrame> Latest() const {
    std::lock_guard lock(_mutex);
    return _latest;
  }

 private:
  mutable std::mutex _mutex;
  std::shared_ptr<const CameraFrame> _latest;
  uint64_t _count = 0;
  int _openings = 0;
};

}  // namespace miravo
