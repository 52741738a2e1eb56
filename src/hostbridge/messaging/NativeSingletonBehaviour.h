#pragma once

#include "foundation/scene/SingletonBehaviour.h"

namespace miravo {

/// The host integration's singleton base for a component `T`: the instance is made when it is
/// first asked for, on a new object named after the type and " (Singleton)", and kept across scene
/// loads. Otherwise it behaves as `SingletonBehaviourNoDestroy`.
template <class T>
// NOLINTNEXTLINE(bugprone-crtp-constructor-accessibility): the wake hook checks `T`.
class NativeSingletonBehaviour : public SingletonBehaviourNoDestroy<T> {
  using Base = SingletonBehaviour<T>;

 public:
  /// Empty if there is none and the application is quitting.
  static Ref<T> instance() {
    if (Base::hasInstance() || Base::isApplicationQuitting()) return Base::instance();
    return SceneObject::Create(TypeName<T>() + " (Singleton)")->template AddComponent<T>();
  }
};

}  // namespace miravo
