#pragma once

#include "ar/area/AreaTargetRecords.h"
#include "platform/core/tasks/Task.h"

namespace miravo {

class Container;
class SceneObject;

/// Adds an edition's area-target component to a target's object, through the storybook's
/// container, which injects it.
using AreaTargetAdder = Ref<IAreaTarget> (*)(SceneObject& target, Container& container);

/// Turns an area-target model into a tracked object: the area's dataset loaded into the tracker,
/// the base model under the observed target, and the edition's component `T` (`AreaTarget` or
/// `SelvikAreaTarget`) on it, initialised. The caller owns what it returns.
class IAreaTargetFactory {
 public:
  virtual ~IAreaTargetFactory() = default;

  template <class T>
  Task<AreaTargetTrackable> InstantiateAreaTargetAsync(Ref<AreaTargetModel> model) {
    return Instantiate(std::move(model), &AddAreaTarget<T>);
  }

  /// Fails when the dataset or the base model does not load.
  virtual Task<AreaTargetTrackable> Instantiate(Ref<AreaTargetModel> model,
                                                AreaTargetAdder add) = 0;

  template <class T>
  static Ref<IAreaTarget> AddAreaTarget(SceneObject& target, Container& container);
};

}  // namespace miravo
