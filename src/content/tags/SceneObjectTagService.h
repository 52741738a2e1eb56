/*
 * Maps each tag to a shared set of objects, which callers may keep beyond the map's own hold on
 * it. The templated lookups of the base class reach the sets through the `LiveObjects` override,
 * so its filter decides what they see.
 */
#pragma once

#include <map>

#include "content/tags/ISceneObjectTagService.h"
#include "platform/inject/Service.h"

namespace miravo {

/// The registry of the storybook scene, empty when it is made. Objects join it through their
/// `SceneObjectTag` components.
class SceneObjectTagService : public Service<ISceneObjectTagService> {
 public:
  void AddTaggedObject(std::string_view tag, const Ref<SceneObject>& object) override;
  void RemoveTaggedObject(std::string_view tag, const SceneObject* object) override;
  void RemoveAllTaggedObjects(std::string_view tag) override;
  void RemoveAllTaggedObjects() override;

  using ISceneObjectTagService::GetTaggedObject;
  using ISceneObjectTagService::GetTaggedObjects;
  // Without the using declarations above, these overrides would hide the base class's templated
  // forms.
  Ref<SceneObject> GetTaggedObject(std::string_view tag) const override;
  TaggedObjects GetTaggedObjects(std::string_view tag) const override;
  Ref<SceneObject> GetTaggedObject(std::string_view tag,
                                   const Ref<SceneObject>& parent) const override;
  std::vector<Ref<SceneObject>> GetTaggedObjects(std::string_view tag,
                                                 const Ref<SceneObject>& parent) const override;

 protected:
  std::vector<Ref<SceneObject>> LiveObjects(std::string_view tag,
                                            const Ref<SceneObject>& parent) const override;

 private:
  const TaggedObjectSet* Find(std::string_view tag) const;

  // `std::less<>` lets `find` take a `string_view` directly, without building a string for each
  // lookup.
  std::map<std::string, std::shared_ptr<TaggedObjectSet>, std::less<>> _taggedMapping;
};

}  // namespace miravo
