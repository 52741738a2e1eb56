/*
 * Creates scene objects through a container, with two spawners that differ in where that container
 * comes from. Their public methods fetch it with their own GetContainer and pass it to the shared
 * static functions of DiContainerSpawner, which do the instantiating. The project spawner looks
 * its container up once, while the scene spawner asks the resolver again on each call.
 */
#include "shell/composition/DiContainerSpawners.h"

#include "platform/inject/Scopes.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/assets/FolderAssets.h"

namespace miravo {

Ref<SceneObject> DiContainerSpawner::InstantiatePrefabResource(Container& container,
                                                               const std::string& resourcePath) {
  return container.Instantiate(*Resources().Load<Template>(resourcePath));
}

Ref<SceneObject> DiContainerSpawner::InstantiatePrefab(Container& container, const Template& prefab,
                                                       const Ref<SceneObject>& parent) {
  return container.Instantiate(prefab, parent);
}

Container& ProjectContextDiContainerSpawner::GetContainer() {
  // Looked up on first use rather than at construction, so the spawner can be made without asking
  // the scopes for the project.
  if (!_container) _container = AppWide<Scopes>().Project();
  return *_container;
}

Ref<SceneObject> ProjectContextDiContainerSpawner::InstantiatePrefabResource(
    const std::string& resourcePath) {
  return DiContainerSpawner::InstantiatePrefabResource(GetContainer(), resourcePath);
}

Ref<SceneObject> ProjectContextDiContainerSpawner::InstantiatePrefab(
    const Template& prefab, const Ref<SceneObject>& parent) {
  return DiContainerSpawner::InstantiatePrefab(GetContainer(), prefab, parent);
}

SceneContextDiContainerSpawner::SceneContextDiContainerSpawner(Ref<IDiContainerResolver> resolver)
    : _resolver(std::move(resolver)) {}

// Matches by name, so renaming that object in a scene makes the scene spawner throw there.
Ref<SceneObject> FindSceneContext() { return AppWide<SceneManager>().Find("SceneContext"); }

Container& SceneContextDiContainerSpawner::GetContainer() {
  const auto sceneContext = FindSceneContext();
  if (!sceneContext) throw InjectionError("The scene has no object named 'SceneContext'.");
  // Replaced on each call and not a cache: the member keeps a reference to the container that is
  // returned by plain reference, so that it does not hang on a temporary.
  _container = _resolver->LookupContainer(*sceneContext, ContainerSource::Scene);
  return *_container;
}

Ref<SceneObject> SceneContextDiContainerSpawner::InstantiatePrefabResource(
    const std::string& resourcePath) {
  return DiContainerSpawner::InstantiatePrefabResource(GetContainer(), resourcePath);
}

Ref<SceneObject> SceneContextDiContainerSpawner::InstantiatePrefab(const Template& prefab,
                                                                   const Ref<SceneObject>& parent) {
  return DiContainerSpawner::InstantiatePrefab(GetContainer(), prefab, parent);
}

}  // namespace miravo
