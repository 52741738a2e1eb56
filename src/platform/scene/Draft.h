#pragma once

#include <string>

#include "platform/scene/SceneObject.h"

namespace miravo {

/// Owns a tree of objects that is in no scene yet, and so is asleep: it can be filled and injected
/// before any hook runs. A draft that is never placed is destroyed whole.
class Draft {
 public:
  /// One empty object.
  explicit Draft(std::string name);
  Draft(Draft&&) = default;
  ~Draft();

  /// Copies the objects and their components' listed fields. References into the copied tree lead
  /// into the copy. The top object's name ends in "(Clone)".
  static Draft CloneOf(const SceneObject& original);

  SceneObject& Root() const { return *_root; }

  /// Hands the tree to `parent`, or to the current scene, where it wakes.
  Ref<SceneObject> Place(const Ref<SceneObject>& parent = nullptr) &&;

 private:
  Ref<SceneObject> _root;
};

/// Places a clone. Its components are not injected; `Container::Instantiate` does that too.
inline Ref<SceneObject> Instantiate(const SceneObject& original,
                                    const Ref<SceneObject>& parent = nullptr) {
  return Draft::CloneOf(original).Place(parent);
}

}  // namespace miravo
