#pragma once

#include <functional>
#include <memory>

namespace miravo {

/// A place where functions can be sent to run, such as a thread's loop.
class SynchronizationContext {
 public:
  virtual ~SynchronizationContext() = default;

  /// Any thread may call this.
  virtual void Post(std::function<void()> work) = 0;

  /// The calling thread's context; null when it has none.
  static std::shared_ptr<SynchronizationContext> Current();
  /// The thread does not own its context, and has none again once that is gone.
  static void SetCurrent(std::weak_ptr<SynchronizationContext> context);
};

class MainLoopSyncContextEnabler {
 public:
  /// Makes the frame loop the main thread's context for the application's life. What is posted to
  /// it runs as the next frame begins. The module calls this as it starts, before any scene loads.
  static void Initialize();
};

}  // namespace miravo
