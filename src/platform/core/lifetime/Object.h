#pragma once

#include <cstdint>

namespace miravo {

class Object;

enum class Ownership {
  /// Lives for as long as a `Ref` points at it: services, assets, records.
  Shared,
  /// Lives until it is destroyed, whoever still points at it: scene objects and components. They
  /// can therefore point at each other freely without leaking.
  Scene,
};

/// The book-keeping of one object, which lasts for as long as anything watches it. Only the
/// platform deals with it; everyone else uses `Ref`, `WeakRef` and `Object::IsAlive`.
///
/// An object's memory stays while it has a *hold* (an owner) or a *pin* (a member routine under
/// way). Even then it is freed only between frames, when none of its code can be on the stack.
class Lifetime {
 public:
  void Watch() { ++_watchers; }
  void Unwatch() {
    if (--_watchers == 0) delete this;
  }

  void AddRef() {
    Watch();
    if (_ownership == Ownership::Shared) ++_holds;
  }
  void RemoveRef() {
    if (_ownership == Ownership::Shared) Release();
    Unwatch();
  }

  void Pin() {
    Watch();
    ++_pins;
  }
  void Unpin() {
    if (--_pins == 0 && _holds == 0) Retire();
    Unwatch();
  }

  /// Gives up a hold. Every object is born with one, its creator's.
  void Release() {
    if (--_holds == 0 && _pins == 0) Retire();
  }

  /// Marks a component as destroyed or a service as disposed.
  void End();

  bool IsAlive() const { return _object && !HasEnded() && !_isRetired; }
  bool IsHeld() const { return _holds > 0; }
  bool IsFreed() const { return !_object; }
  bool HasEnded() const { return _endedInScope != 0; }
  bool HasEndedInEarlierScope() const { return HasEnded() && _endedInScope < CurrentScope(); }
  /// Whether a `Ref` still gives the object. A disposed service stays usable for the routine that
  /// disposed it; a destroyed scene object does not.
  bool IsReachable() const { return _object && (!HasEnded() || _ownership == Ownership::Shared); }

  /// Scopes are numbered. One lasts from a scene's load to its unloading.
  static uint32_t CurrentScope();
  static void EndScope();

  /// While deferring, which is while an application runs, objects wait for `FreeRetired`.
  static void DeferFreeing(bool defer);
  static void FreeRetired();

 private:
  friend class Object;

  Lifetime(Object& object, Ownership ownership) : _object(&object), _ownership(ownership) {}
  void Retire();

  Object* _object;
  Lifetime* _nextRetired = nullptr;
  uint32_t _watchers = 1;
  uint32_t _holds = 1;
  uint32_t _pins = 0;
  uint32_t _endedInScope = 0;
  Ownership _ownership;
  bool _isRetired = false;
};

/// The base of everything that has member routines or handles events. Objects belong to the main
/// thread.
///
/// Create one with `Make`. One may also be a plain member or local, which nothing can keep: its
/// handlers end with it, references to it read as empty, and its routines are never resumed. They
/// are unwound only after it is gone, so if their locals touch it, its destructor must stop them.
class Object {
 public:
  Object() : Object(Ownership::Shared) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// False once a scene object or component is destroyed or a service is disposed.
  bool IsAlive() const { return _lifetime->IsAlive(); }

  Lifetime& GetLifetime() const { return *_lifetime; }

  /// How many objects are in memory, for leak checks.
  static int Count();

 protected:
  explicit Object(Ownership ownership);

 private:
  Lifetime* _lifetime;
};

}  // namespace miravo
