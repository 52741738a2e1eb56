/*
 * Defines the template that adds a component of type `T` to an object through the container and
 * returns it as an `IAreaTarget`.
 */
#pragma once

#include "ar/area/IAreaTarget.h"
#include "ar/area/IAreaTargetFactory.h"
#include "platform/inject/Container.h"

namespace miravo {

template <class T>
Ref<IAreaTarget> IAreaTargetFactory::AddAreaTarget(SceneObject& target, Container& container) {
  return container.AddComponent<T>(target);
}

}  // namespace miravo
