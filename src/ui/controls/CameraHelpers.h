#pragma once

#include <map>

#include "platform/render/drawing/Camera.h"
#include "platform/widgets/canvas/CanvasScaler.h"

namespace miravo {

/// Places a canvas in the world in front of its camera so that it fills the camera's view exactly
/// at `PlaneDistance`: 0 at the near plane, 1 at the far one. Its scale mode sizes the canvas by
/// the camera's pixels, as an overlay's by the screen's. A canvas without a camera is left as it
/// is.
class CustomProjectedCameraCanvasScaler : public CanvasScaler {
 public:
  float PlaneDistance() const { return _planeDistance; }
  void SetPlaneDistance(float distance);

  void Apply(Canvas& canvas) override;

  void Fields(FieldList& fields) override;
  void OnFieldsChanged() override { SetPlaneDistance(_planeDistance); }

 private:
  struct CameraInfo {
    const Transform* transform;
    float nearPlane;
    float farPlane;
    /// The pixels that the camera's own projection would give, under the one it has now.
    Vec2 actualSize;
  };
  struct CornerAndCenter {
    Vec3 corner;
    Vec3 center;
  };

  static CameraInfo GatherCameraInfo(const Camera& camera);
  /// At `distance` before the camera, in the world: the view's bottom left corner and its middle.
  /// The corners come back by value, so no buffer is kept between calls.
  static CornerAndCenter GetFrustomCornerAndCenter(const Camera& camera, float distance);

  float _planeDistance = 0.5f;
};

/// Mirrors the picture of the camera on its object, across and or upside down, for the time of
/// each of its renders.
class Mirror : public Component {
 public:
  bool flipX = true;
  bool flipY = false;

  void Fields(FieldList& fields) override;

 protected:
  void OnWake() override { _camera = Owner().GetComponent<Camera>(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// The cameras that mirrors flipped for the render under way, with the culling inversion that
  /// was in force before; and the one subscription that puts them back when their render ends.
  struct Flipped;
  static Flipped& FlippedCameras();

  void BeforeRender(Camera& camera);
  static void AfterRender(Camera& camera);

  Ref<Camera> _camera;
};

}  // namespace miravo
