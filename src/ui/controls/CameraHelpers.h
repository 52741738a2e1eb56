#pragma once

#include <map>

#include "platform/render/drawing/Camera.h"
#include "platform/widgets/canvas/CanvasScaler.h"

namespace miravo {

/// Places a canvas in the world in front of its camera so that it fills the camera's view exactly
/// at `PlaneDistance`: 0 at the near plane, 1 at the far one. A canvas without a camera is left as
/// it is.
class CustomProjectedCameraCanvasScaler : public CanvasScaler {
 public:
  float PlaneDistance() const { return _planeDistance; }
  void SetPlaneDistance(float distance);

  void Apply(Canvas& canvas) override;

  void Fields(FieldList& fields) override;
  void OnFieldsChanged() override { SetPlaneDistance(_planeDistance); }

 private:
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
  void BeforeRender(Camera& camera);
  void AfterRender(Camera& camera);

  Ref<Camera> _camera;
  /// Whether the culling was inverted before this mirror's render began.
  std::optional<bool> _cullingBefore;
};

}  // namespace miravo
