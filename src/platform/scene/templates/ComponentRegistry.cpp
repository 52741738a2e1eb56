/*
 * Maps class names to component types and turns keys such as "BoxCollider#2" into a type and a
 * position, which FindOn then looks up on an object.
 */
#include "platform/scene/templates/ComponentRegistry.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/physics/BoxCollider.h"

namespace miravo {

ComponentRegistry::ComponentRegistry() { Add<Transform, BoxCollider, RigidBody>(); }

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  const auto entry = _types.find(name);
  return entry == _types.end() ? nullptr : entry->second;
}

ComponentKey ComponentKey::Parse(std::string_view key, const JsonReader& place) {
  const auto parts = Split(key, '#');
  const ComponentType* const type = AppWide<ComponentRegistry>().Find(parts[0]);
  // Without a "#" the ordinal is 1. A suffix that is no number becomes 0 and fails below, as "#0"
  // does.
  const int ordinal = parts.size() == 2 ? ParseNumber<int>(parts[1]).value_or(0) : 1;
  if (!type || parts.size() > 2 || ordinal < 1) place.Fail(Format("unknown component '{0}'", key));
  return {*type, ordinal};
}

Ref<Component> ComponentKey::FindOn(const SceneObject& object) const {
  int seen = 0;
  for (const auto& component : object.Components()) {
    // The count goes up only on a matching type, so ordinals start at 1 and ignore components of
    // other classes in between.
    if (component->Type().type == type.type && ++seen == ordinal) return component;
  }
  return nullptr;
}

}  // namespace miravo
