#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/device/CameraFrames.h"
#include "platform/render/drawing/Camera.h"

namespace miravo {

/// The phone's camera as the park camera takes its pictures.
struct ParkCameraSettings {
  int width = 640;
  int height = 480;
  /// None: a lens with a field of view of about 51° from the top to the bottom of 480 rows.
  std::optional<CameraIntrinsics> intrinsics;
  /// The sensor's noise: the standard deviation of each channel, of 255.
  float noise = 2;
  /// The same seed gives the same noise, frame by frame.
  uint32_t seed = 1;
};

/// Takes a picture of the park from the person's eyes each frame and puts it, with its intrinsics,
/// into `AppWide<CameraFrames>()`, as a phone's camera would. The frame carries nothing else: the
/// camera's true pose stays here, for tests to compare a tracker's result with.
class ParkCamera : public Object {
 public:
  /// `eye` is the object whose place and direction the camera takes; it sees only `layer`.
  ParkCamera(const Ref<SceneObject>& eye, int layer, ParkCameraSettings settings);
  ~ParkCamera() override;

  const CameraIntrinsics& Intrinsics() const { return _intrinsics; }

  struct Pose {
    Vec3 position;
    Quat rotation;
  };
  /// Where the camera stood for the latest frame, in the park's axes. For tests only.
  Pose TruePose() const { return _pose; }

  /// What shows where nothing is: the sky above the roofs.
  void SetSky(Color colour) { _camera->backgroundColor = colour; }

  /// Takes a picture now and puts it in. Each frame does this at its end.
  void Capture();

  static CameraIntrinsics DefaultIntrinsics(int width, int height);
  /// The projection of a pinhole camera with these intrinsics, for an image of this size, with
  /// pixel centres where a vision library puts them.
  static Mat4 Projection(const CameraIntrinsics& intrinsics, int width, int height, float near,
                         float far);

 private:
  void AddNoise(CameraFrame& frame);

  ParkCameraSettings _settings;
  CameraIntrinsics _intrinsics;
  Ref<Camera> _camera;
  Ref<RenderTexture> _picture;
  /// Gaussian samples, which each frame reads from a place of its own.
  std::vector<int8_t> _noise;
  uint64_t _frames = 0;
  Pose _pose;
};

}  // namespace miravo
