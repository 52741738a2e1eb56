/*
 * Turns found and lost events into a flag and a timer that decide, on each update, whether an
 * object is shown. The eye controller derives from this but replaces the start and update steps
 * without calling the base ones, so it neither subscribes at start nor runs the timer; it places
 * its eyes from the target's screen point instead.
 */
#include "ar/behaviours/TrackedBehaviour.h"

#include "platform/core/loop/AppWide.h"
#include "platform/core/loop/Clock.h"
#include "platform/render/drawing/Camera.h"
#include "platform/tracking/session/TargetObserver.h"
#include "platform/widgets/canvas/GraphicRaycaster.h"
#include "platform/widgets/canvas/ScreenSpace.h"
#include "platform/widgets/layout/RectTransform.h"

namespace miravo {

void TrackedBehaviour::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("observerEventHandler", _observerEventHandler);
  fields("showOnTracked", _showOnTracked);
  fields("lostTrackDelay", _lostTrackDelay);
}

void TrackedBehaviour::OnStart() {
  SetupListener(_observerEventHandler);
  // Infinity already exceeds a finite delay, so the first update hides the object instead of
  // waiting out the delay.
  _timeSinceLostTrack = std::numeric_limits<float>::infinity();
}

void TrackedBehaviour::SetupListener(const Ref<TargetObserver>& observer) {
  if (!observer) return;
  observer->OnTargetFound.Add(this, &TrackedBehaviour::OnTargetFound);
  observer->OnTargetLost.Add(this, &TrackedBehaviour::OnTargetLost);
}

// Zeroing the timer here gives the next loss the full delay: lost for 12 of 20 seconds and found
// again, the object stays shown and a later loss counts from 0.
void TrackedBehaviour::OnTargetFound() {
  _hasTracked = true;
  _timeSinceLostTrack = 0;
}

void TrackedBehaviour::OnTargetLost() { _hasTracked = false; }

void TrackedBehaviour::OnUpdate() {
  if (!_showOnTracked) return;
  if (_hasTracked) {
    _showOnTracked->SetActive(true);
    return;
  }
  // Counts only while the target is not tracked, as the branch above returns first.
  _timeSinceLostTrack += AppWide<Clock>().DeltaTime();
  if (_timeSinceLostTrack >= _lostTrackDelay) _showOnTracked->SetActive(false);
}

void TrackedBehaviour::OnDestroy() {
  if (!_observerEventHandler) return;
  _observerEventHandler->OnTargetFound.Remove(this, &TrackedBehaviour::OnTargetFound);
  _observerEventHandler->OnTargetLost.Remove(this, &TrackedBehaviour::OnTargetLost);
}

void BromEyesController::Fields(FieldList& fields) {
  TrackedBehaviour::Fields(fields);
  fields("leftEye", _leftEye);
  fields("rightEye", _rightEye);
  fields("lookatTarget", _lookatTarget);
  fields("debugTarget", _debugTarget);
}

void BromEyesController::OnWake() { _raycaster = Owner().GetComponentInParent<GraphicRaycaster>(); }

void BromEyesController::OnStart() {
  // The authored positions are kept because `OnUpdate` moves the eyes relative to them; measuring
  // from the current position would make the eyes drift from frame to frame.
  if (_leftEye) _leftEyeOrigin = _leftEye->LocalPosition();
  if (_rightEye) _rightEyeOrigin = _rightEye->LocalPosition();
  _mainCamera = Camera::Main();
}

void BromEyesController::OnUpdate() {
  const Ref<RectTransform> rect = Owner().GetComponent<RectTransform>();
  if (!_lookatTarget || !_mainCamera || !rect) return;
  const Vec3 screen = _mainCamera->WorldToScreenPoint(_lookatTarget->Position());
  const auto local =
      ScreenToLocal(*rect, Vec2(screen), _raycaster ? _raycaster->EventCamera() : nullptr);
  if (!local) return;
  if (_debugTarget) _debugTarget->SetLocalPosition({local->x, local->y, 0});
  const auto look = [&](const Ref<Transform>& eye, Vec3 origin) {
    if (!eye) return;
    Vec3 toward = Vec3(local->x, local->y, 0) - origin;
    // Shortened only when longer than 1, so a point 0.5 units from the origin moves the eye 6
    // units, and one 1 unit or more away moves it the full 12.
    if (glm::length(toward) > 1) toward = glm::normalize(toward);
    eye->SetLocalPosition(origin + kReach * toward);
  };
  look(_leftEye, _leftEyeOrigin);
  look(_rightEye, _rightEyeOrigin);
}

}  // namespace miravo
