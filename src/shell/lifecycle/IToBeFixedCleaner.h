#pragma once

#include "platform/scene/SceneObject.h"

namespace miravo {

/// The project's list of scene objects that must go when a storybook is left or switched, such as
/// objects that were kept across scene loads for one storybook only.
class IToBeFixedCleaner {
 public:
  virtual ~IToBeFixedCleaner() = default;

  /// Registering an object twice keeps one entry.
  virtual void RegisterGameObject(const Ref<SceneObject>& gameObject) = 0;
  /// Destroys the objects that still exist, last registered first, and empties the list. Never
  /// throws: what goes wrong is logged.
  virtual void Clean() = 0;
};

}  // namespace miravo
