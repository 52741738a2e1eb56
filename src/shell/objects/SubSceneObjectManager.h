#pragma once

#include "shell/objects/SceneObjectManager.h"

namespace miravo {

/// Makes the AR content, the gamification objects and the pre-download view's parts. A single
/// instance of the storybook scene's container, bound as itself.
class SubSceneObjectManager : public SceneObjectManager {
 public:
  using SceneObjectManager::InstantiateGameObject;
  using SceneObjectManager::SceneObjectManager;

  /// A new object from the template at the path. A path that loads nothing fails the task, as a
  /// failure of the loader does.
  Task<Ref<SceneObject>> InstantiateGameObject(std::string path);
  /// The same, made below `parent`: below an inactive one, it does not wake until shown.
  Task<Ref<SceneObject>> InstantiateGameObject(std::string path, Ref<SceneObject> parent);
  /// Done at once; empty, with the error "Prefab is null.", for an empty template.
  Task<Ref<SceneObject>> InstantiateGameObject(Ref<Template> prefab);
};

}  // namespace miravo
