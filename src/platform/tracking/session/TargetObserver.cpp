/*
 * Holds one target's tracker, status and pose, and turns what the session reports into the
 * object's place and into events. Loading and enabling may come in either order: whichever is
 * second puts the observer on the session's list. From then on the session calls `Report`, until
 * disabling or destroying takes the observer off again.
 */
#include "platform/tracking/session/TargetObserver.h"

#include "platform/render/drawing/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/tracking/session/TrackingCamera.h"
#include "platform/tracking/session/TrackingSession.h"

namespace miravo {
namespace {

bool IsFoundStatus(PoseStatus status) {
  return status == PoseStatus::Tracked || status == PoseStatus::ExtendedTracked;
}

}  // namespace

bool TargetObserver::IsFound() const { return IsFoundStatus(_status); }

void TargetObserver::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("dataset", dataset);
  fields("targetName", targetName);
  fields("kind", kind);
}

void TargetObserver::OnWake() {
  if (_tracker || dataset.empty()) return;
  _loading = LoadFromFields();
  _loading.Forget();
}

Task<> TargetObserver::LoadFromFields() {
  TrackingSession& session = AppWide<TrackingSession>();
  const std::filesystem::path path(dataset);
  UseTracker(co_await session.LoadTracker(
      kind, path.is_relative() ? session.datasetFolder / path : path, targetName));
}

void TargetObserver::UseTracker(std::shared_ptr<ITargetTracker> tracker) {
  _tracker = std::move(tracker);
  if (_isObserved) AppWide<TrackingSession>().Observe(*this);
}

void TargetObserver::OnEnable() {
  _isObserved = true;
  AppWide<TrackingSession>().Observe(*this);
}

void TargetObserver::OnDisable() {
  _isObserved = false;
  if (auto* const session = FindAppWide<TrackingSession>()) session->Forget(*this);
  ForgetPose();
}

void TargetObserver::OnDestroy() {
  if (auto* const session = FindAppWide<TrackingSession>()) session->Forget(*this);
}

void TargetObserver::ForgetPose() {
  _status = PoseStatus::NoPose;
  ++_forgotten;
}

void TargetObserver::Report(const TrackedPose& tracked) {
  const PoseStatus before = _status;
  _status = tracked.status;
  // Without a pose, `_pose` and the object's place stay as they last were.
  if (tracked.status != PoseStatus::NoPose) {
    _pose = tracked.pose;
    if (const Ref<TrackingCamera> eye = AppWide<TrackingSession>().CurrentCamera()) {
      const Transform& camera = eye->GetTransform();
      // The pose is relative to the camera, so the camera's transform takes it to the world: with
      // an unturned, unscaled camera at (0, 1, 0), a pose at (0, 0, 2) puts the object at (0, 1,
      // 2).
      GetTransform().SetPosition(camera.TransformPoint(_pose.position));
      GetTransform().SetRotation(camera.Rotation() * _pose.rotation);
    }
  }
  // The object is placed before this, so handlers find it where the target is. Tracked to extended
  // tracked raises the first event alone.
  if (_status == before) return;
  OnStatusChanged.Raise(_status, before);
  if (IsFoundStatus(_status) && !IsFoundStatus(before)) OnTargetFound.Raise();
  if (!IsFoundStatus(_status) && IsFoundStatus(before)) OnTargetLost.Raise();
}

}  // namespace miravo
