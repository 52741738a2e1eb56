#pragma once

#include <string>
#include <vector>

#include "content/tags/ISceneObjectTagService.h"
#include "platform/scene/Component.h"

namespace miravo {

/// Marks its object with tags, set on the template. The scene object managers hand it the registry,
/// with which it registers the object under each tag; it takes the object out again when it is
/// destroyed, which an object that never woke does not tell it.
class SceneObjectTag : public Component {
 public:
  std::vector<std::string> Tags;

  /// Registers the object under each tag; again on a second call changes nothing.
  void InjectTagComponentService(Ref<ISceneObjectTagService> registry);

  void Fields(FieldList& fields) override;

 protected:
  void OnDestroy() override;

 private:
  Ref<ISceneObjectTagService> _registry;
};

}  // namespace miravo
