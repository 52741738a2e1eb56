/*
 * Presents an observer's pose status as a quality between 0 and 1 and passes changes on to
 * handlers. The subscription to the observer follows the handler list, so an unwatched target gets
 * no status events through this object.
 */
#include "ar/session/ArEngineTargetObject.h"

#include "platform/scene/SceneObject.h"
#include "platform/tracking/session/TargetObserver.h"

namespace miravo {

ArEngineTargetObject::ArEngineTargetObject(Ref<TargetObserver> observer)
    : _observer(std::move(observer)) {}

// Extended tracking ranks below direct tracking but above a limited pose. A status not listed here
// gives 0.
float ArEngineTargetObject::QualityOf(PoseStatus status) {
  switch (status) {
    case PoseStatus::Limited:
      return 0.25f;
    case PoseStatus::Tracked:
      return 1;
    case PoseStatus::ExtendedTracked:
      return 0.75f;
    default:
      return 0;
  }
}

const std::string& ArEngineTargetObject::Label() const { return _observer->Label(); }
Ref<SceneObject> ArEngineTargetObject::gameObject() const {
  return _observer ? Ref<SceneObject>(_observer->Owner()) : nullptr;
}
Transform& ArEngineTargetObject::transform() const { return _observer->GetTransform(); }

float ArEngineTargetObject::TrackedQuality() const {
  if (_qualityChangeCallbacks.HasHandlers()) return _trackedQuality;
  return _observer ? QualityOf(_observer->Status()) : 0;
}

void ArEngineTargetObject::AddTrackedQualityChanged(Callback<void(float)> handler) {
  // Tested before the handler joins the list, which afterwards is no longer empty. A second
  // handler adds no second subscription, which would report each change twice.
  if (!_qualityChangeCallbacks.HasHandlers() && _observer) {
    _observer->OnStatusChanged.Add(this, &ArEngineTargetObject::OnStatusChanged);
  }
  _qualityChangeCallbacks.Add(std::move(handler));
}

void ArEngineTargetObject::RemoveTrackedQualityChanged(const Object* owner) {
  _qualityChangeCallbacks.RemoveAll(owner);
  // One owner may have had several handlers, or others may remain, so the list is tested again
  // after the removal.
  if (!_qualityChangeCallbacks.HasHandlers() && _observer) {
    _observer->OnStatusChanged.RemoveAll(this);
  }
}

void ArEngineTargetObject::OnStatusChanged(PoseStatus status, PoseStatus /*before*/) {
  // Stored before the event is raised, so that a handler reading TrackedQuality gets the new
  // value.
  _trackedQuality = QualityOf(status);
  _qualityChangeCallbacks.Raise(_trackedQuality);
}

Ref<IObjectTarget> ArEngineTargetObject::operator[](int index) {
  return index == 0 ? Ref<IObjectTarget>(this) : nullptr;
}

void ArEngineTargetObject::Dispose() {
  if (_observer) _observer->Owner().Destroy();
}

}  // namespace miravo
