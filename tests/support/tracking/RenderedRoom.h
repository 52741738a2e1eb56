#pragma once

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

#include "platform/tracking/area/PosedPhotos.h"
#include "platform/tracking/camera/CameraFrame.h"
#include "platform/tracking/image/PlanarPose.h"

namespace miravo::tracking {

/// A room of 8 × 3 × 8 metres centred on the origin, its walls, floor and ceiling covered in
/// blotches of every size, photographed by a pinhole camera (OpenCV's axes: y down). Each seed
/// paints a different room.
class RenderedRoom {
 public:
  explicit RenderedRoom(unsigned seed = 1) : _seed(seed) {}

  /// A camera at `position`, turned `yawDegrees` about the vertical (0 looks along +z) and tilted
  /// `pitchDegrees` up.
  static PosedPhoto Pose(glm::dvec3 position, double yawDegrees, double pitchDegrees = 0);
  static Intrinsics Camera(int width = 480, int height = 360);

  CameraImage Photograph(const PosedPhoto& pose, const Intrinsics& camera = Camera()) const;
  /// `photo.camera` set from `camera`, in the convention of posed photo files.
  static PosedPhoto WithCamera(PosedPhoto photo, const Intrinsics& camera = Camera());

 private:
  unsigned _seed;
};

/// A box of `kHalfSize` × 2 centred on the origin, its faces covered in blotches, photographed from
/// outside by a pinhole camera (OpenCV's axes: y down) against a plain backdrop: an object to make
/// a model target of.
class RenderedBox {
 public:
  static constexpr glm::dvec3 kHalfSize{0.2, 0.15, 0.25};

  explicit RenderedBox(unsigned seed = 1) : _seed(seed) {}

  /// A camera `distance` metres from the box's centre, round it by `aroundDegrees` (0 stands on
  /// -z), `upDegrees` above it, looking at the centre.
  static PosedPhoto PoseAround(double aroundDegrees, double upDegrees, double distance);

  CameraImage Photograph(const PosedPhoto& pose,
                         const Intrinsics& camera = RenderedRoom::Camera()) const;

 private:
  unsigned _seed;
};

/// Metres between the camera centres, and degrees between the orientations.
std::pair<double, double> PoseError(const CameraPose& pose, const PosedPhoto& truth);

}  // namespace miravo::tracking
