#pragma once

#include <limits>

#include "platform/scene/SceneObject.h"

namespace miravo {

class Camera;
class GraphicRaycaster;
class TargetObserver;

/// Shows an object while its target is tracked, and hides it once the target has been lost for
/// `lostTrackDelay` seconds; until the target is first found it is hidden.
class TrackedBehaviour : public Component {
 public:
  /// Listens to another observer as well.
  void SetupListener(const Ref<TargetObserver>& observer);

  bool HasTracked() const { return _hasTracked; }

  void Fields(FieldList& fields) override;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void OnTargetFound();
  void OnTargetLost();

  Ref<TargetObserver> _observerEventHandler;
  Ref<SceneObject> _showOnTracked;
  float _lostTrackDelay = 20;
  float _timeSinceLostTrack = std::numeric_limits<float>::infinity();
  bool _hasTracked = false;
};

/// Two eyes on a canvas that look toward a target in the scene: each moves from where the template
/// put it toward the target's point on the screen, at most 12 units. It does not show or hide
/// anything by tracking.
class BromEyesController : public TrackedBehaviour {
 public:
  static constexpr float kReach = 12;

  void Fields(FieldList& fields) override;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  Ref<Transform> _leftEye;
  Ref<Transform> _rightEye;
  Ref<Transform> _lookatTarget;
  Ref<Transform> _debugTarget;

  Vec3 _leftEyeOrigin{0};
  Vec3 _rightEyeOrigin{0};
  Ref<Camera> _mainCamera;
  Ref<GraphicRaycaster> _raycaster;
};

}  // namespace miravo
