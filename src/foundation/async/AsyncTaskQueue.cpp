#include "foundation/async/AsyncTaskQueue.h"

#include "foundation/async/SemaphoreScope.h"

namespace miravo {
namespace {

/// One call of a function on a context. The drain owns it, so that a call that is still posted when
/// the queue goes is never made.
struct PostedCall {
  AsyncTaskQueue::Function fn;
  /// Gives the function's task, back on the main thread.
  CompletionSource<Task<>> started{};

  static void Make(std::shared_ptr<PostedCall> call, FrameLoop& loop) {
    Task<> work = StartTask(call->fn);
    auto deliver = [call = std::move(call), work = std::move(work)] {
      call->started.SetResult(work);
    };
    loop.IsMainThread() ? deliver() : loop.Post(std::move(deliver));
  }
};

}  // namespace

AsyncTaskQueue::~AsyncTaskQueue() { _drain.Stop(); }

void AsyncTaskQueue::EnqueueAndRun(Function fn, std::shared_ptr<SynchronizationContext> context) {
  if (!fn) return;
  const bool isMainThread = _loop.IsMainThread();
  if (!context && !isMainThread) context = SynchronizationContext::Current();
  {
    const std::scoped_lock lock(_queueMutex);
    _queue.push({std::move(fn), std::move(context)});
  }

  if (isMainThread) return Launch();
  _loop.Post([weak = std::weak_ptr(_self)] {
    if (const auto self = weak.lock()) (*self)->Launch();
  });
}

void AsyncTaskQueue::Launch() {
  Task<> drain = ExecuteAll();
  drain.Forget();
  if (!drain.IsDone()) _drain = std::move(drain);
}

Task<> AsyncTaskQueue::ExecuteAll() {
  const auto scope = SemasphoreScopeExtensions::ScopeWait(_semaphore, 0);
  if (!scope.Entered()) co_return;

  while (auto entry = TryDequeue()) {
    try {
      if (!entry->context) {
        // Held here, so that a job that has begun runs on when the queue goes and stops this.
        const Task<> job = entry->fn();
        co_await job;
        continue;
      }
      const auto call = std::make_shared<PostedCall>(std::move(entry->fn));
      entry->context->Post([weak = std::weak_ptr(call), &loop = _loop] {
        if (auto wanted = weak.lock()) PostedCall::Make(std::move(wanted), loop);
      });
      const Task<> work = co_await call->started.GetTask();
      co_await work;
    } catch (...) {
      Log::Exception(std::current_exception());
    }
  }
}

std::optional<AsyncTaskQueue::Entry> AsyncTaskQueue::TryDequeue() {
  const std::scoped_lock lock(_queueMutex);
  if (_queue.empty()) return std::nullopt;
  Entry entry = std::move(_queue.front());
  _queue.pop();
  return entry;
}

}  // namespace miravo
