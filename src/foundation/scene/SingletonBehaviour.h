#pragma once

#include "platform/core/base/Log.h"
#include "platform/core/loop/AppWide.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

/// The base of a component `T` of which there is one. The first to wake is the instance; a later
/// one warns and destroys its own object. An override of a hook calls its base's.
template <class T>
// NOLINTNEXTLINE(bugprone-crtp-constructor-accessibility): the wake hook checks `T`.
class SingletonBehaviour : public Component {
 public:
  /// Creates the instance, on an object of its own, when there is none. Empty if there is none and
  /// the application is quitting.
  static Ref<T> instance() {
    if (hasInstance() || isApplicationQuitting()) return Shared()._instance;
    return SceneObject::Create("_" + TypeName<T>())->template AddComponent<T>();
  }
  static Ref<T> CreateInstance() { return instance(); }

  static bool hasInstance() { return static_cast<bool>(Shared()._instance); }
  static bool isApplicationQuitting() { return Shared().isApplicationQuitting; }

 protected:
  static void SetApplicationQuitting(bool value) { Shared().isApplicationQuitting = value; }

  void OnWake() override {
    if (const Ref<T> first = Shared()._instance) {
      Log::Warning(Format("{0}.Awake() error: already initialised as {1}", Owner().Name(),
                          first->Owner().Name()));
      // Or it would start and update beside the instance until the frame ends.
      Owner().SetActive(false);
      return Owner().Destroy();
    }
    T* const self = dynamic_cast<T*>(this);
    if (!self) {
      throw InvalidCastError(Format("{0} is not a {1}.", TypeName(typeid(*this)), TypeName<T>()));
    }
    Shared()._instance = self;
    Initialise();
  }

  /// Runs once, as soon as this component has become the instance.
  virtual void Initialise() {}

  void OnApplicationQuit() override { SetApplicationQuitting(true); }

  void OnDestroy() override {
    if (Shared()._instance.Get() == this) Shared()._instance = nullptr;
  }

 private:
  struct Registration {
    Ref<T> _instance;
    bool isApplicationQuitting = false;
  };

  static Registration& Shared() { return AppWide<Registration>(); }
};

/// A singleton that survives scene loads.
template <class T>
// NOLINTNEXTLINE(bugprone-crtp-constructor-accessibility): as for its base.
class SingletonBehaviourNoDestroy : public SingletonBehaviour<T> {
 protected:
  void OnWake() override {
    SingletonBehaviour<T>::OnWake();
    this->Owner().KeepAcrossScenes();
  }
};

}  // namespace miravo
