#pragma once

#include "shell/objects/SceneObjectManager.h"

namespace miravo {

/// Makes the panels, download views and toasts of the storybook scene. A single instance of the
/// scene's container, bound as itself.
class MainSceneObjectManager : public SceneObjectManager {
 public:
  using SceneObjectManager::InstantiateGameObject;
  using SceneObjectManager::SceneObjectManager;

  /// A new object from the template at the path; empty, with an error naming the path, when
  /// nothing is there. A failure of the loader fails the task.
  Task<Ref<SceneObject>> InstantiateGameObject(std::string path);
};

}  // namespace miravo
