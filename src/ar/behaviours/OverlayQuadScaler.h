#pragma once

#include <utility>

#include "platform/scene/SceneObject.h"

namespace miravo {

class Camera;

/// Keeps its unit quad filling a camera's whole view at a depth between the near plane (0) and the
/// far plane (1), whatever the camera's aspect, every frame.
class OverlayQuadScaler : public Component {
 public:
  float Distance() const { return _distance; }
  /// Clamped to [0, 1].
  void SetDistance(float distance);
  /// In scene units from the camera; without a camera, the relative depth itself.
  float AbsoluteDistance() const;
  /// Clamped to the planes; 0 when they coincide.
  void SetAbsoluteDistance(float distance);

  void Fields(FieldList& fields) override;

 protected:
  void OnUpdate() override;

 private:
  /// The bottom-left corner of the camera's view at `distance`, and the view's centre there, in
  /// world space.
  std::pair<Vec3, Vec3> GetFrustomCornerAndCenter(float distance) const;
  Ref<Camera> _targetCamera;
  float _distance = 0.5F;
};

}  // namespace miravo
