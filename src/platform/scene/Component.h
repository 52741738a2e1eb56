#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/json/Json.h"
#include "platform/core/tasks/Task.h"

namespace miravo {

class BoxCollider;
class Component;
class MethodList;
class SceneObject;
class Transform;

/// How to make another component of one class.
struct ComponentType {
  const std::type_info& type;
  Component* (*create)();
};

template <class T>
inline constexpr ComponentType kComponentType{typeid(T), []() -> Component* { return new T(); }};

/// A behaviour of a scene object, which owns it. Add one with `SceneObject::AddComponent` or in a
/// template.
///
/// The hooks come in this order: wake (once, when the object is first active), enable, start (once,
/// before the first update), the updates, disable, and destroy (only if it woke). Objects that
/// become active together all wake before any is enabled. What a hook throws is logged.
///
/// A template's components are constructed and filled but never woken, so a constructor only sets
/// defaults, and any setter may be called on a component that is not awake.
class Component : public Object {
 public:
  /// Both throw once the object is destroyed.
  SceneObject& Owner() const;
  Transform& GetTransform() const;

  bool IsEnabled() const { return _isEnabled; }
  void SetEnabled(bool isEnabled);
  /// True from the enable hook to the disable hook.
  bool IsActiveAndEnabled() const { return _isRunning; }

  /// Removes the component at the end of the frame.
  void Destroy();

  /// Ties a routine to this component: it is stopped when the component is disabled.
  Task<> HostRoutine(Task<> routine);
  /// Stops the hosted routines now, as disabling the component would.
  void StopHostedRoutines();

  /// The fields that templates set and clones copy. An override calls its base's first.
  virtual void Fields(FieldList& fields);
  /// Whoever writes fields through the list, as an animator does, calls this afterwards.
  /// A live component's "enabled" is the exception: it is set with `SetEnabled`.
  virtual void OnFieldsChanged() {}
  /// The methods that a template can wire an event to. An override calls its base's first.
  virtual void Methods(MethodList& methods);

  const ComponentType& Type() const { return *_type; }

 protected:
  Component();
  ~Component() override;

  /// The component is about to join its object, awake or not: the moment to add what it cannot do
  /// without. That comes first in the object's list, so a clone does not get it twice.
  virtual void AddRequiredComponents() {}

  virtual void OnWake() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnFixedUpdate() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual void OnApplicationPause(bool /*isPaused*/) {}
  virtual void OnApplicationQuit() {}

  virtual void OnTriggerEnter(BoxCollider& /*other*/) {}
  virtual void OnTriggerExit(BoxCollider& /*other*/) {}

  // These three also reach components that are disabled or asleep.

  /// The own object, or one above it, has another parent.
  virtual void OnParentChanged() {}
  /// The own object gained, lost or reordered a child.
  virtual void OnChildrenChanged() {}
  /// The own object's local position, rotation or scale was set to something new.
  virtual void OnTransformChanged() {}

 private:
  friend class ComponentScheduler;
  friend class Physics;
  friend class SceneObject;
  friend class Transform;

  void WakeIfActive();
  bool ShouldRun() const;
  /// Runs the enable or disable hook if one is due, so it may be called from inside any hook.
  void SyncRunning();
  void RunDestroyHook();

  Ref<SceneObject> _owner;
  const ComponentType* _type = nullptr;
  std::vector<Task<>> _hostedRoutines;
  size_t _schedulerSlot = 0;
  bool _isEnabled = true;
  bool _hasWoken = false;
  bool _hasStarted = false;
  bool _isRunning = false;
  bool _isDestroyed = false;
};

}  // namespace miravo
