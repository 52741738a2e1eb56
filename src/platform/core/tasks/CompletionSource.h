#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/core/tasks/Task.h"

namespace miravo {

/// A task that is finished by hand. Copies share the task. The first outcome counts, and the
/// routines that await it resume inside the call that sets it.
template <class T = void>
class CompletionSource {
 public:
  Task<T> GetTask() const { return Task<T>(_state); }

  template <class... Value>
  bool SetResult(Value&&... value) const {
    if (_state->IsDone()) return false;
    _state->value.emplace(std::forward<Value>(value)...);
    return SetError(nullptr);
  }

  bool SetError(std::exception_ptr error) const {
    // A resumed routine may well destroy this source.
    const auto state = _state;
    if (state->IsDone()) return false;
    state->Finish(std::move(error));
    return true;
  }

  bool SetCanceled() const { return SetError(std::make_exception_ptr(CanceledError())); }

 private:
  std::shared_ptr<detail::TaskResult<T>> _state = std::make_shared<detail::TaskResult<T>>();
};

/// A task that has already succeeded with `value`.
template <class T>
Task<T> TaskOf(T value) {
  const CompletionSource<T> source;
  source.SetResult(std::move(value));
  return source.GetTask();
}

/// Calls `start` and gives its task; an error that it throws becomes the task's error.
template <class Start>
auto StartTask(Start&& start) -> decltype(start()) {
  try {
    return start();
  } catch (...) {
    const CompletionSource<typename decltype(start())::Result> failed;
    failed.SetError(std::current_exception());
    return failed.GetTask();
  }
}

/// Work that starts when it is first awaited. Copies share it, and everyone gets the one outcome.
template <class T = void>
class LazyTask {
 public:
  explicit LazyTask(std::function<Task<T>()> start)
      : _shared(std::make_shared<Shared>(Shared{std::move(start), std::nullopt})) {}

  Task<T> GetTask() const {
    const auto shared = _shared;
    if (shared->start) shared->task = StartTask(std::exchange(shared->start, nullptr));
    if (!shared->task) throw InvalidOperationError("A lazy task awaits itself.");
    return *shared->task;
  }

  auto operator co_await() const { return GetTask().operator co_await(); }

 private:
  struct Shared {
    std::function<Task<T>()> start;
    std::optional<Task<T>> task;
  };
  std::shared_ptr<Shared> _shared;
};

}  // namespace miravo
