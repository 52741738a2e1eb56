#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/loop/AppWide.h"
#include "platform/scene/Component.h"

namespace miravo {

/// The components that files can name, each under its class's name:
/// `AppWide<ComponentRegistry>()`. It starts with the scene's own.
class ComponentRegistry {
 public:
  ComponentRegistry();

  template <class... Types>
  void Add() {
    (_types.emplace(TypeName<Types>(), &kComponentType<Types>), ...);
  }

  const ComponentType* Find(std::string_view name) const;

 private:
  std::map<std::string, const ComponentType*, std::less<>> _types;
};

/// Names a component of an object: "AudioSource", or "AudioSource#2" for the second of its class.
struct ComponentKey {
  const ComponentType& type;
  int ordinal = 1;

  /// A key that names no registered class fails at `place`.
  static ComponentKey Parse(std::string_view key, const JsonReader& place);

  Ref<Component> FindOn(const SceneObject& object) const;
};

}  // namespace miravo
