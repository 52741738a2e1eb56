#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/device/CameraFrames.h"
#include "platform/tracking/session/ITargetTracker.h"

namespace miravo {

/// A flat square of one solid colour, facing the camera.
struct Marker {
  std::string name;
  std::array<uint8_t, 3> color{255, 0, 0};
  /// Its side, in metres.
  float size = 0.2f;
};

/// Finds a marker by its colour: a real tracker, if a simple one. It searches the whole picture to
/// detect the marker and a window about its last place to follow it, and takes the distance from
/// its apparent size. It sees only pixels and intrinsics.
class MarkerTracker : public ITargetTracker {
 public:
  explicit MarkerTracker(Marker marker) : _marker(std::move(marker)) {}

  std::optional<TargetPose> Detect(const tracking::CameraFrame& frame) const override;
  void Lock(const tracking::CameraFrame& frame, const TargetPose& pose) override;
  TrackedPose Follow(const tracking::CameraFrame& frame) override;
  void Reset() override { _last.reset(); }

  const Marker& GetMarker() const { return _marker; }

 private:
  struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
  };
  std::optional<TargetPose> Search(const tracking::CameraFrame& frame, Box within) const;
  Box Around(const tracking::CameraFrame& frame, const TargetPose& pose) const;

  Marker _marker;
  std::optional<TargetPose> _last;
};

/// Reads a marker dataset: one line per marker, "NAME #RRGGBB SIZE". Throws `FileNotFoundError`
/// or `InvalidDataError` naming the file, and `KeyNotFoundError` for a name it lacks.
TrackerLoader MarkerTrackerLoader();

/// A grey picture of `width` × `height` with the marker at `position` in the camera's space (our
/// axes, metres), facing the camera; none leaves it out.
CameraFrame PaintMarker(const Marker& marker, std::optional<Vec3> position, int width = 320,
                        int height = 240, CameraIntrinsics intrinsics = {300, 300, 160, 120});

}  // namespace miravo
