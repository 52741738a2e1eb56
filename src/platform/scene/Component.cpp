/*
 * Turns changes to a component and its object into hooks. SyncRunning compares what ShouldRun says
 * with _isRunning and runs the enable or disable hook only when they differ. Flags are set before
 * their hooks run, so a call from inside a hook already meets the new state.
 */
#include "platform/scene/Component.h"

#include "platform/scene/ComponentScheduler.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/templates/Wiring.h"

namespace miravo {

Component::Component() : Object(Ownership::Scene) {}

Component::~Component() = default;

SceneObject& Component::Owner() const { return *_owner; }

Transform& Component::GetTransform() const { return Owner().GetTransform(); }

void Component::SetEnabled(bool isEnabled) {
  _isEnabled = isEnabled;
  SyncRunning();
}

void Component::Destroy() { AppWide<ComponentScheduler>().DestroyLater(*this); }

Task<> Component::HostRoutine(Task<> routine) {
  routine.Forget();
  // A component that is not running gets its routine back already stopped.
  if (!ShouldRun()) routine.Stop();
  std::erase_if(_hostedRoutines, [](const Task<>& hosted) { return hosted.IsDone(); });
  return _hostedRoutines.emplace_back(std::move(routine));
}

void Component::StopHostedRoutines() {
  // The list is emptied first, so that a routine which hosts another as it stops does not change
  // the list being walked.
  for (const Task<>& routine : std::exchange(_hostedRoutines, {})) routine.Stop();
}

void Component::Fields(FieldList& fields) { fields("enabled", _isEnabled); }

void Component::Methods(MethodList& methods) {
  methods("SetEnabled", this, &Component::SetEnabled);
  methods("SetActive", &Owner(), &SceneObject::SetActive);
}

void Component::WakeIfActive() {
  if (_hasWoken || _isDestroyed || !_owner || !_owner->IsActiveInHierarchy()) return;
  _hasWoken = true;
  LogFailureOf([this] { OnWake(); });
}

bool Component::ShouldRun() const {
  return _hasWoken && _isEnabled && !_isDestroyed && _owner && _owner->IsActiveInHierarchy();
}

void Component::SyncRunning() {
  // Also those of a component that woke and was never enabled.
  if (!ShouldRun()) StopHostedRoutines();
  const bool shouldRun = ShouldRun();
  if (std::exchange(_isRunning, shouldRun) == shouldRun) return;
  if (shouldRun) {
    AppWide<ComponentScheduler>().Add(*this);
    LogFailureOf([this] { OnEnable(); });
  } else {
    AppWide<ComponentScheduler>().Remove(*this);
    LogFailureOf([this] { OnDisable(); });
  }
}

void Component::RunDestroyHook() {
  if (std::exchange(_isDestroyed, true)) return;
  // With _isDestroyed set, ShouldRun is false, so a running component is disabled here before its
  // destroy hook.
  SyncRunning();
  if (_hasWoken) LogFailureOf([this] { OnDestroy(); });
}

}  // namespace miravo
