#pragma once

#include "platform/inject/Container.h"

namespace miravo {

/// Where a container for a scene object is looked for.
enum class ContainerSource {
  /// The container of the object's scene.
  Scene,
  /// The project's container.
  Project,
  /// The nearest context on or above the object, else the scene's container.
  Hierarchy,
};

/// Finds the container that serves a scene object, for code that is not injected from it.
class IDiContainerResolver {
 public:
  virtual ~IDiContainerResolver() = default;

  /// Throws `InjectionError` when the source has no container for the object, as for an object
  /// that survives scene loads asked about its scene.
  Ref<Container> LookupContainer(const SceneObject& gameObject, ContainerSource source) {
    if (auto container = FindContainer(gameObject, source)) return container;
    throw InjectionError("There is no container for '" + gameObject.Path() + "' in that scope.");
  }

  /// Empty when no container was found, or when it does not bind `T`.
  template <class T>
  Ref<T> TryResolve(const SceneObject& gameObject, ContainerSource source) {
    const auto container = FindContainer(gameObject, source);
    return container ? container->TryResolve<T>() : nullptr;
  }

 protected:
  /// Empty when there is none.
  virtual Ref<Container> FindContainer(const SceneObject& gameObject, ContainerSource source) = 0;
};

}  // namespace miravo
