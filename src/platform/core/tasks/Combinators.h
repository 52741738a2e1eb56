#pragma once

#include <algorithm>
#include <list>
#include <optional>
#include <vector>

#include "platform/core/tasks/Cancellation.h"
#include "platform/core/tasks/Task.h"

namespace miravo {
namespace detail {

/// Waits until one of some unfinished tasks, which the routine keeps alive, is done.
class [[nodiscard]] AnyOf : public std::suspend_always {
 public:
  explicit AnyOf(std::vector<TaskState*> tasks) : _tasks(std::move(tasks)) {}

  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> routine) {
    for (TaskState* task : _tasks) task->AddWait(_waits.emplace_back(), routine.promise());
  }
  void await_resume() { _waits.clear(); }

 private:
  std::vector<TaskState*> _tasks;
  std::list<Wait> _waits;
};

}  // namespace detail

/// Succeeds when all have, with their results in order. The first error ends it at once, and the
/// other tasks run on.
template <class T>
auto WhenAll(std::vector<Task<T>> tasks)
    -> Task<std::conditional_t<std::is_void_v<T>, void, std::vector<T>>> {
  while (true) {
    std::vector<TaskState*> unfinished;
    for (const Task<T>& task : tasks) {
      if (task.HasFailed()) task.GetState()->RethrowError();
      if (!task.IsDone()) unfinished.push_back(task.GetState());
    }
    if (unfinished.empty()) break;
    co_await detail::AnyOf(std::move(unfinished));
  }
  if constexpr (!std::is_void_v<T>) {
    std::vector<T> results;
    results.reserve(tasks.size());
    for (Task<T>& task : tasks) results.push_back(std::move(task).Get());
    co_return results;
  }
}

template <class T, class... Rest>
auto WhenAll(Task<T> first, Rest... rest) {
  return WhenAll(std::vector<Task<T>>{std::move(first), std::move(rest)...});
}

/// Ends with `CanceledError` the moment the token is cancelled. The task itself runs on.
template <class T>
Task<T> WithCancellation(Task<T> task, CancellationToken token) {
  const Task<> canceled = token.WhenCanceled();
  if (!task.IsDone() && !canceled.IsDone()) {
    co_await detail::AnyOf({task.GetState(), canceled.GetState()});
  }
  token.ThrowIfCanceled();
  co_return std::move(task).Get();
}

/// Turns a cancellation into a result: none.
template <class T>
Task<std::optional<T>> UnlessCanceled(Task<T> task) {
  try {
    co_return co_await std::move(task);
  } catch (const CanceledError&) {
    co_return std::nullopt;
  }
}

}  // namespace miravo
