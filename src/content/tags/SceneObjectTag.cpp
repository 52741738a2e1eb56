/*
 * Enters the owner under each of its tags when the registry arrives and withdraws it on
 * destruction, so `Tags` must stay unchanged in between.
 */
#include "content/tags/SceneObjectTag.h"

namespace miravo {

void SceneObjectTag::InjectTagComponentService(Ref<ISceneObjectTagService> registry) {
  _registry = std::move(registry);
  const Ref<SceneObject> object(&Owner());
  for (const auto& tag : Tags) _registry->AddTaggedObject(tag, object);
}

void SceneObjectTag::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("Tags", Tags);
}

void SceneObjectTag::OnDestroy() {
  if (!_registry) return;
  for (const auto& tag : Tags) _registry->RemoveTaggedObject(tag, &Owner());
}

}  // namespace miravo
