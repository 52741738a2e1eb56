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

/// Takes a picture of the park from the person's eyes each frame while the phone's camera is open,
/// and puts it, with its intrinsics, into `AppWide<CameraFrames>()`, as a phone's camera would.
/// The frame carries nothing else: the camera's true pose stays here, for tests to compare a
/// tracker's result with.
class ParkCamera : public Object {
 public:
  /// `eye` is the object whose place and direction the camera takes; it sees only `layer`.
  ParkCamera(const Ref<SceneObject>& eye, int layer, ParkCameraSettings settings);
  ~ParkCamera() override;

  const CameraIntrinsics& Intrinsics() const { return _intrinsics; }
  int Width() const { return _settings.width; }
  int Height() const { return _settings.height; }

  /// Where a camera stands in the park, and which way it looks: `rotation` takes the camera's axes
  /// (x right, y up, z along its view, left-handed as the scene's) to the park's.
  struct Pose {
    Vec3 position;
    Quat rotation;
  };
  /// Where the camera stood for the latest picture, for tests and for the photos that the park's
  /// datasets are made from. Nothing of it reaches a frame.
  Pose TruePose() const { return _pose; }
  /// Where the camera stands now, as the person put it.
  Pose CurrentPose() const;

  /// Where a point of the park shows in a picture taken from `pose`, in pixels from the top left
  /// with y down (pixel centres at whole numbers). None behind the camera.
  std::optional<Vec2> Project(Vec3 point, const Pose& pose) const;

  /// What shows where nothing is: the sky above the roofs.
  void SetSky(Color colour) { _camera->backgroundColor = colour; }

  /// Takes a picture from where the person stands now, with its intrinsics and the sensor's noise,
  /// and makes that the true pose. The frame is not put in anywhere.
  CameraFrame Photograph();
  /// Takes a picture and puts it into `AppWide<CameraFrames>()`, if the camera is open. Each frame
  /// does this at its end.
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
  /// Gaussian samples of the sensor's noise, which each frame picks at random places of its own.
  std::vector<int8_t> _noise;
  uint64_t _frames = 0;
  Pose _pose;
};

}  // namespace miravo
