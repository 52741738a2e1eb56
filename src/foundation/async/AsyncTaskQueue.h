#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>

#include "foundation/async/SemaphoreSlim.h"
#include "foundation/async/SynchronizationContext.h"
#include "platform/core/loop/FrameLoop.h"

namespace miravo {

/// Runs asynchronous functions strictly one after another, in the order they were queued. The error
/// of one is logged, and the next one runs. Those that have not begun go with the queue, so as a
/// member it may be given functions that capture its owner.
class AsyncTaskQueue : public Object {
 public:
  using Function = std::function<Task<>()>;

  ~AsyncTaskQueue() override;

  /// Any thread may call this. It never waits, and ignores an empty function.
  ///
  /// `fn` is called on `context`. Without one, that is the caller's own context if the caller is
  /// another thread that has one, and otherwise the main thread, where an idle queue calls `fn`
  /// before this returns. Away from the main thread `fn` must start no routine and touch no object.
  void EnqueueAndRun(Function fn, std::shared_ptr<SynchronizationContext> context = nullptr);

 private:
  struct Entry {
    Function fn;
    std::shared_ptr<SynchronizationContext> context;
  };

  void Launch();
  Task<> ExecuteAll();
  std::optional<Entry> TryDequeue();

  FrameLoop& _loop = AppWide<FrameLoop>();
  /// For other threads, which cannot use a `WeakRef`.
  const std::shared_ptr<AsyncTaskQueue*> _self = std::make_shared<AsyncTaskQueue*>(this);

  std::mutex _queueMutex;
  std::queue<Entry> _queue;

  /// Held by the one running drain.
  SemaphoreSlim _semaphore{1, 1};
  Task<> _drain;
};

}  // namespace miravo
