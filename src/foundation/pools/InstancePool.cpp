/*
 * Fills in the pools of scene objects: one clones a template, the other makes empty numbered
 * objects, and the `Create` functions choose between them. The hooks here run on an object's way
 * out of and into the pool, and their result decides whether it is used or dropped.
 */
#include "foundation/pools/InstancePool.h"

namespace miravo {

bool TemplateInstancePool::PrepareRestore(Ref<SceneObject>& obj) {
  // The qualified name reaches the base's static overload, which the override hides.
  if (obj) InstancePool::PrepareRestore(*obj);
  return static_cast<bool>(obj);
}

bool TemplateInstancePool::PrepareReturn(Ref<SceneObject>& obj) {
  if (obj) InstancePool::PrepareReturn(*obj);
  return static_cast<bool>(obj);
}

SceneObjectPool::SceneObjectPool(Ref<SceneObject> parent, std::string nameTemplate)
    : TemplateInstancePool(nullptr, std::move(parent)), _nameTemplate(std::move(nameTemplate)) {}

Ref<SceneObject> SceneObjectPool::Construct() {
  // The number goes up with each object made, so reuse leaves names unchanged.
  return SceneObject::Create(Format(_nameTemplate, _counter++), LivingParent());
}

std::unique_ptr<InstancePool<SceneObject>> InstancePool<>::Create(Ref<const SceneObject> original,
                                                                  Ref<SceneObject> parent) {
  if (!original) return std::make_unique<SceneObjectPool>(std::move(parent));
  return std::make_unique<TemplateInstancePool>(std::move(original), std::move(parent));
}

std::unique_ptr<InstancePool<SceneObject>> InstancePool<>::Create(Ref<SceneObject> parent,
                                                                  std::string nameTemplate) {
  return std::make_unique<SceneObjectPool>(std::move(parent), std::move(nameTemplate));
}

}  // namespace miravo
