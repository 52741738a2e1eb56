#pragma once

#include "platform/core/tasks/Event.h"

namespace miravo {

/// The one way into the AR experience: it checks what the storybook asks of the visitor (terms,
/// permissions, being in the park) and then hands over to the edition, which opens the lens view.
/// A singleton of the storybook scene, bound only by storybooks that have AR. Main thread only.
class IArStarterService {
 public:
  virtual ~IArStarterService() = default;

  /// Starts the flow and returns at once; what it ends in is a panel, never a result.
  virtual void StartArScene() = 0;
  /// Whether the storybook binds an edition, and so has a lens view to start into.
  virtual bool HasLensView() const = 0;

  /// Raised when a flow ends in an error, once that is logged: nothing was shown, and the screen
  /// that started it may offer the start again.
  Event<> OnStartFailed;
};

}  // namespace miravo
