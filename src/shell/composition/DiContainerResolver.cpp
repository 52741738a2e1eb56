/*
 * Maps each container source to a lookup in the application-wide scopes. An empty result is left
 * to the base class: LookupContainer turns it into an exception, TryResolve into an empty
 * reference.
 */
#include "shell/composition/DiContainerResolver.h"

#include "platform/inject/Scopes.h"

namespace miravo {

Ref<Container> DiContainerResolver::FindContainer(const SceneObject& gameObject,
                                                  ContainerSource source) {
  auto& scopes = AppWide<Scopes>();
  switch (source) {
    case ContainerSource::Project:
      return scopes.Project();
    case ContainerSource::Hierarchy:
      if (auto nearest = Scopes::Above(gameObject)) return nearest;
      return scopes.OfSceneOf(gameObject);
    case ContainerSource::Scene:
      return scopes.OfSceneOf(gameObject);
  }
  return nullptr;
}

}  // namespace miravo
