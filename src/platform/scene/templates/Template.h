#pragma once

#include "platform/scene/Draft.h"
#include "platform/scene/assets/AssetLibrary.h"

namespace miravo {

/// A stored tree of objects; docs/templates.md has the format. Loading checks the whole file and
/// builds the tree once, asleep. Instances are clones of it.
class Template : public Asset {
 public:
  static constexpr std::string_view kExtensions[] = {".prefab"};
  static Ref<Template> Load(const AssetFile& file);

  explicit Template(Draft objects) : _objects(std::move(objects)) {}

  const SceneObject& Root() const { return _objects.Root(); }

 private:
  Draft _objects;
};

inline Ref<SceneObject> Instantiate(const Template& stored,
                                    const Ref<SceneObject>& parent = nullptr) {
  return Instantiate(stored.Root(), parent);
}

}  // namespace miravo
