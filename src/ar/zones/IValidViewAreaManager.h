#pragma once

#include <vector>

#include "platform/core/lifetime/Ref.h"
#include "platform/core/tasks/Event.h"

namespace miravo {

class ValidViewArea;

/// Knows which of the venue's valid viewing zones the AR camera stands in. Main thread only.
class IValidViewAreaManager {
 public:
  virtual ~IValidViewAreaManager() = default;

  /// Puts the lens collider on the AR camera; once the AR session runs. A second call leaves one
  /// lens collider.
  virtual void SpawnLensCollider() = 0;
  /// Raised whenever `InRangeList` changes.
  Event<> OnValidViewAreaChanged;
  /// The zones the camera is inside, in the order it entered them.
  virtual const std::vector<Ref<ValidViewArea>>& InRangeList() const = 0;
};

}  // namespace miravo
