#pragma once

#include <memory>
#include <string>
#include <utility>

#include "foundation/pools/EngineObjectPool.h"

namespace miravo {

/// A pool of clones that are made below `parent`, or at the top of the scene if there is none or it
/// has gone. `InstancePool<>::Create` picks the pool that fits a template.
template <class T = void>
class InstancePool : public EngineObjectPool<T> {
 public:
  explicit InstancePool(Ref<const T> original, Ref<SceneObject> parent = nullptr)
      : EngineObjectPool<T>(std::move(original)), _parent(std::move(parent)) {}

 protected:
  using EngineObjectPool<T>::PrepareRestore;
  using EngineObjectPool<T>::PrepareReturn;

  Ref<T> Construct() override { return this->CloneTemplate(LivingParent()); }

  Ref<SceneObject> LivingParent() const { return _parent.Get(); }

  static void PrepareRestore(SceneObject& object) { object.SetActive(true); }

  /// Moves all children, the template's own too, to the top of the scene with their local
  /// placement, and deactivates the object.
  static void PrepareReturn(SceneObject& object) {
    while (!object.Children().empty()) object.Children().back()->SetParent(nullptr);
    object.SetActive(false);
  }

 private:
  Ref<SceneObject> _parent;
};

/// Its objects are idle inactive and childless, and are activated on their way out.
class TemplateInstancePool : public InstancePool<SceneObject> {
 public:
  using InstancePool::InstancePool;

 protected:
  bool PrepareRestore(Ref<SceneObject>& obj) override;
  bool PrepareReturn(Ref<SceneObject>& obj) override;
};

/// Does to each component's object what `TemplateInstancePool` does to its objects.
template <std::derived_from<Component> T>
class TemplateComponentPool : public InstancePool<T> {
 public:
  using InstancePool<T>::InstancePool;

 protected:
  void Destruct(const Ref<T>& obj) override {
    if (obj) obj->Owner().Destroy();
  }

  bool PrepareRestore(Ref<T>& obj) override {
    if (obj) InstancePool<T>::PrepareRestore(obj->Owner());
    return static_cast<bool>(obj);
  }

  bool PrepareReturn(Ref<T>& obj) override {
    if (obj) InstancePool<T>::PrepareReturn(obj->Owner());
    return static_cast<bool>(obj);
  }
};

/// A pool of empty objects. `{0}` in their name is their number, from 0.
class SceneObjectPool : public TemplateInstancePool {
 public:
  static constexpr const char* kDefaultNameTemplate = "Pooled object {0}";

  explicit SceneObjectPool(Ref<SceneObject> parent = nullptr,
                           std::string nameTemplate = kDefaultNameTemplate);

 protected:
  Ref<SceneObject> Construct() override;

 private:
  std::string _nameTemplate;
  int _counter = 0;
};

template <>
class InstancePool<> {
 public:
  /// A pool of clones, or of empty objects if the template is missing or destroyed.
  static std::unique_ptr<InstancePool<SceneObject>> Create(
      Ref<const SceneObject> original = nullptr, Ref<SceneObject> parent = nullptr);

  /// A pool of empty objects.
  static std::unique_ptr<InstancePool<SceneObject>> Create(Ref<SceneObject> parent,
                                                           std::string nameTemplate);

  template <std::derived_from<Component> T>
  static std::unique_ptr<InstancePool<T>> Create(Ref<T> original,
                                                 Ref<SceneObject> parent = nullptr) {
    return std::make_unique<TemplateComponentPool<T>>(std::move(original), std::move(parent));
  }
};

}  // namespace miravo
