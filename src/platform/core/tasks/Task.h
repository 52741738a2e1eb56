#pragma once

#include <coroutine>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/core/lifetime/Ref.h"
#include "platform/core/tasks/Routine.h"

namespace miravo {

namespace detail {

template <class T>
struct TaskResult : TaskState {
  std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
};

}  // namespace detail

/// The outcome of a routine, or of a `CompletionSource`.
///
/// A routine starts at once and runs to its first wait. A member routine keeps its owner's memory,
/// and so its collaborators', until it ends; `Routine` says when one is dropped instead. A task is
/// a handle: it can be copied and awaited any number of times, and letting go of it stops nothing.
/// An error that nobody awaits is logged.
template <class T = void>
class [[nodiscard]] Task {
  using State = detail::TaskResult<T>;

 public:
  using Result = T;

  /// A task that has already succeeded.
  Task()
    requires std::is_void_v<T>
  = default;
  explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}

  bool IsDone() const { return !_state || _state->IsDone(); }
  bool HasFailed() const { return _state && _state->HasFailed(); }

  /// The result of a task that is done; throws its error.
  T Get() const& { return Task(*this).Get(); }
  T Get() && {
    if (!IsDone()) throw InvalidOperationError("The task is not done: await it.");
    if (_state) _state->RethrowError();
    if constexpr (!std::is_void_v<T>) {
      if constexpr (std::is_copy_constructible_v<T>) {
        if (_state.use_count() > 1) return *_state->value;
      }
      return std::move(*_state->value);
    }
  }

  /// Says that nobody will await this task, so that its error is logged as soon as it happens.
  void Forget() const {
    if (_state) _state->Forget();
  }

  /// Drops the routine at the wait it is in, or at its next one if it is running.
  void Stop() const {
    if (const auto state = _state) state->Stop();
  }

  TaskState* GetState() const { return _state.get(); }

  class Awaiter {
   public:
    explicit Awaiter(Task task) : _task(std::move(task)) {}
    bool await_ready() const { return _task.IsDone(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> routine) {
      _task._state->AddWait(_wait, routine.promise());
      routine.promise().BeginAwait(*_task._state);
    }
    T await_resume() { return std::move(_task).Get(); }

   private:
    Task _task;
    Wait _wait;
  };

  Awaiter operator co_await() const& { return Awaiter(*this); }
  Awaiter operator co_await() && { return Awaiter(std::move(*this)); }

 private:
  std::shared_ptr<State> _state;
};

template <class T>
inline constexpr bool kIsTask = false;
template <class T>
inline constexpr bool kIsTask<Task<T>> = true;

/// `co_await OutliveScope();` lets the rest of a routine, and all it awaits, go on after the scene
/// and the container that own it are gone. It is for leaving, switching and restarting.
struct [[nodiscard]] OutliveScope : std::suspend_always {
  template <class Promise>
  bool await_suspend(std::coroutine_handle<Promise> routine) const {
    routine.promise().OutliveScope();
    return false;
  }
};

namespace detail {

template <class T>
class Returning : public Routine {
 public:
  using Routine::Routine;
  void return_value(T value) {
    static_cast<TaskResult<T>&>(*State()).value.emplace(std::move(value));
  }
};

template <>
class Returning<void> : public Routine {
 public:
  using Routine::Routine;
  void return_void() {}
};

template <class T>
class Promise : public Returning<T> {
  using Handle = std::coroutine_handle<Promise>;

 public:
  Promise()
      : Returning<T>(Handle::from_promise(*this), std::make_shared<TaskResult<T>>(), nullptr) {}

  /// The compiler passes a member routine's `*this` first.
  template <IsA<Object> Owner>
  explicit Promise(Owner& owner, const auto&...)
      : Returning<T>(Handle::from_promise(*this), std::make_shared<TaskResult<T>>(), &owner) {}

  Task<T> get_return_object() {
    return Task<T>(std::static_pointer_cast<TaskResult<T>>(this->State()));
  }
  std::suspend_never initial_suspend() noexcept { return {}; }
  void unhandled_exception() { this->Fail(); }

  auto final_suspend() noexcept {
    struct Finisher : std::suspend_always {
      void await_suspend(Handle self) noexcept { self.promise().Finish(); }
    };
    return Finisher();
  }
};

template <class Parameter>
concept PassedByValue = !std::is_reference_v<Parameter> &&
                        !std::is_same_v<std::remove_cv_t<Parameter>, std::string_view>;

template <class... Parameters>
inline constexpr bool kSurvivesAWait = true;
template <class First, class... Rest>
inline constexpr bool kSurvivesAWait<First, Rest...> =
    (PassedByValue<First> || IsA<std::remove_reference_t<First>, Object>) &&
    (PassedByValue<Rest> && ...);

}  // namespace detail
}  // namespace miravo

template <class T, class... Parameters>
struct std::coroutine_traits<miravo::Task<T>, Parameters...> {
  static_assert(miravo::detail::kSurvivesAWait<Parameters...>,
                "A routine takes its arguments by value, and is a free function or a member of an "
                "Object. A lambda may call one, but may not be one.");
  using promise_type = miravo::detail::Promise<T>;
};
