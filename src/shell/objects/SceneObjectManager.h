#pragma once

#include <string>

#include "content/bundles/IAssetLoader.h"
#include "content/tags/ISceneObjectTagService.h"
#include "platform/core/base/Format.h"
#include "platform/core/base/Log.h"
#include "platform/core/base/TypeName.h"
#include "platform/inject/Container.h"

namespace miravo {

/// Makes scene objects from stored templates through one container, which injects them, and
/// registers their tag components with the tag registry so that others find them by tag. The
/// base of the scene's two object managers, which differ only in a few operations.
class SceneObjectManager : public Object {
 public:
  SceneObjectManager(Ref<ISceneObjectTagService> tagService, Ref<IAssetLoader> assetLoader,
                     Ref<Container> container)
      : _tagService(std::move(tagService)),
        _assetLoader(std::move(assetLoader)),
        _container(std::move(container)) {}

  /// The `T` of a new object from the template at the path; empty, with a warning, when the
  /// template has no `T`, and then nothing is made.
  template <class T>
  Task<Ref<T>> InstantiateGameObject(std::string path) {
    const Ref<Template> prefab = co_await _assetLoader->LoadGameObject(path);
    if (!prefab || !prefab->Root().GetComponent<T>()) {
      Log::Warning(
          Format("Prefab at {0} does not have a component of type {1}.", path, TypeName<T>()));
      co_return nullptr;
    }
    const Ref<SceneObject> created = InstantiatePrefab(prefab);
    co_return created ? created->GetComponent<T>() : nullptr;
  }

  /// Now; empty for an empty template. Below an inactive parent, the new object does not wake.
  Ref<SceneObject> InstantiatePrefab(const Ref<Template>& prefab,
                                     const Ref<SceneObject>& parent = nullptr);

  /// Hands the registry to the tag components on and below the object, inactive ones too. An
  /// empty object is ignored.
  void RegisterTagComponentService(const Ref<SceneObject>& gameObject);

 protected:
  Task<Ref<Template>> LoadGameObject(std::string path) {
    return _assetLoader->LoadGameObject(std::move(path));
  }

 private:
  Ref<ISceneObjectTagService> _tagService;
  Ref<IAssetLoader> _assetLoader;
  Ref<Container> _container;
};

}  // namespace miravo
