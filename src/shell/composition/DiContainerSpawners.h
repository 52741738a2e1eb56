#pragma once

#include <string>

#include "platform/inject/Service.h"
#include "platform/scene/templates/Template.h"
#include "shell/composition/IDiContainerResolver.h"

namespace miravo {

/// Creates scene objects from templates, injected from one container.
class IDiContainerSpawner {
 public:
  virtual ~IDiContainerSpawner() = default;

  /// From the built-in template at that path; throws when there is none.
  virtual Ref<SceneObject> InstantiatePrefabResource(const std::string& resourcePath) = 0;
  virtual Ref<SceneObject> InstantiatePrefab(const Template& prefab,
                                             const Ref<SceneObject>& parent = nullptr) = 0;

  /// The component `T` of the new object; empty when it has none.
  template <class T>
  Ref<T> InstantiatePrefabForComponent(const Template& prefab,
                                       const Ref<SceneObject>& parent = nullptr) {
    const auto created = InstantiatePrefab(prefab, parent);
    return created ? created->GetComponent<T>() : nullptr;
  }
};

/// Injects from the project's container.
class IProjectContextDiContainerSpawner : public IDiContainerSpawner {
 public:
  using Extends = TypeList<IDiContainerSpawner>;
};

/// Injects from the container of the scene that is loaded when it is called.
class ISceneContextDiContainerSpawner : public IDiContainerSpawner {
 public:
  using Extends = TypeList<IDiContainerSpawner>;
};

/// What both spawners do, given where their container comes from.
class DiContainerSpawner {
 protected:
  static Ref<SceneObject> InstantiatePrefabResource(Container& container,
                                                    const std::string& resourcePath);
  static Ref<SceneObject> InstantiatePrefab(Container& container, const Template& prefab,
                                            const Ref<SceneObject>& parent);
};

/// Keeps the project's container from its first call on.
class ProjectContextDiContainerSpawner : public Service<IProjectContextDiContainerSpawner>,
                                         private DiContainerSpawner {
 public:
  Ref<SceneObject> InstantiatePrefabResource(const std::string& resourcePath) override;
  Ref<SceneObject> InstantiatePrefab(const Template& prefab,
                                     const Ref<SceneObject>& parent = nullptr) override;

 private:
  Container& GetContainer();

  Ref<Container> _container;
};

/// The loaded scene's object named "SceneContext", through which its container is reached; empty
/// while no such scene is loaded, as in the start-up scene before the storybook scene.
Ref<SceneObject> FindSceneContext();

/// Looks its container up on every call, through `FindSceneContext`, so that it follows scene
/// changes. Throws when no scene with a context is loaded.
class SceneContextDiContainerSpawner : public Service<ISceneContextDiContainerSpawner>,
                                       private DiContainerSpawner {
 public:
  explicit SceneContextDiContainerSpawner(Ref<IDiContainerResolver> resolver);

  Ref<SceneObject> InstantiatePrefabResource(const std::string& resourcePath) override;
  Ref<SceneObject> InstantiatePrefab(const Template& prefab,
                                     const Ref<SceneObject>& parent = nullptr) override;

 private:
  Container& GetContainer();

  Ref<IDiContainerResolver> _resolver;
  Ref<Container> _container;
};

}  // namespace miravo
