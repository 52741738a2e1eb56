/*
 * Turns a template into a scene object in two steps: the container makes it, then its tag
 * components receive the tag registry.
 */
#include "shell/objects/SceneObjectManager.h"

#include "content/tags/SceneObjectTag.h"

namespace miravo {

Ref<SceneObject> SceneObjectManager::InstantiatePrefab(const Ref<Template>& prefab,
                                                       const Ref<SceneObject>& parent) {
  if (!prefab) return nullptr;
  const Ref<SceneObject> created = _container->Instantiate(*prefab, parent);
  RegisterTagComponentService(created);
  return created;
}

void SceneObjectManager::RegisterTagComponentService(const Ref<SceneObject>& gameObject) {
  if (!gameObject) return;
  // Without the inactive ones, a tag on a part that starts hidden would not get the registry here.
  for (const auto& tag : gameObject->GetComponentsInChildren<SceneObjectTag>(Inactive::Included)) {
    tag->InjectTagComponentService(_tagService);
  }
}

}  // namespace miravo
