/*
 * Awaits the template and leaves creation and tag registration to the base's `InstantiatePrefab`,
 * which is reached only with a template.
 */
#include "shell/objects/MainSceneObjectManager.h"

namespace miravo {

Task<Ref<SceneObject>> MainSceneObjectManager::InstantiateGameObject(std::string path) {
  const Ref<Template> prefab = co_await LoadGameObject(path);
  if (!prefab) {
    Log::Error("Failed to load prefab at path: " + path);
    co_return nullptr;
  }
  co_return InstantiatePrefab(prefab);
}

}  // namespace miravo
