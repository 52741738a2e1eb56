#pragma once

#include <string>

#include "platform/core/lifetime/Ref.h"
#include "platform/core/tasks/Callback.h"

namespace miravo {

class SceneObject;

/// A snapping carousel of the area editions' magics, as its cells see it.
class IFilterController {
 public:
  virtual ~IFilterController() = default;

  /// The carousel's own scene object.
  virtual Ref<SceneObject> gameObject() const = 0;
  /// What a cell asks when it is tapped: selects `filterId` when it is not the selected filter,
  /// and otherwise calls `onCenterCellClicked`, if given.
  virtual void ChooseFilter(const std::string& filterId, Callback<void()> onCenterCellClicked) = 0;
};

}  // namespace miravo
