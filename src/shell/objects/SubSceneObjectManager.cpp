/*
 * Offers creation by path or from a loaded template, both ending in the base's
 * `InstantiatePrefab`. A missing template throws when asked for by path, but only logs when passed
 * in.
 */
#include "shell/objects/SubSceneObjectManager.h"

namespace miravo {

Task<Ref<SceneObject>> SubSceneObjectManager::InstantiateGameObject(std::string path) {
  return InstantiateGameObject(std::move(path), nullptr);
}

Task<Ref<SceneObject>> SubSceneObjectManager::InstantiateGameObject(std::string path,
                                                                    Ref<SceneObject> parent) {
  // The path is copied, not moved, because the error below still names it.
  const Ref<Template> prefab = co_await LoadGameObject(path);
  if (!prefab) throw ArgumentNullError("There is no prefab at path: " + path);
  co_return InstantiatePrefab(prefab, parent);
}

Task<Ref<SceneObject>> SubSceneObjectManager::InstantiateGameObject(Ref<Template> prefab) {
  if (!prefab) {
    Log::Error("Prefab is null.");
    co_return nullptr;
  }
  co_return InstantiatePrefab(prefab);
}

}  // namespace miravo
