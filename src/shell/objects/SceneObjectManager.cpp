#include "shell/objects/SceneObjectManager.h"

#include "content/tags/SceneObjectTag.h"

namespace miravo {

Ref<SceneObject> SceneObjectManager::InstantiatePrefab(const Ref<Template>& prefab) {
  if (!prefab) return nullptr;
  const Ref<SceneObject> created = _container->Instantiate(*prefab);
  RegisterTagComponentService(created);
  return created;
}

void SceneObjectManager::RegisterTagComponentService(const Ref<SceneObject>& gameObject) {
  if (!gameObject) return;
  for (const auto& tag : gameObject->GetComponentsInChildren<SceneObjectTag>(Inactive::Included)) {
    tag->InjectTagComponentService(_tagService);
  }
}

}  // namespace miravo
