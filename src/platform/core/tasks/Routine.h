#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>

#include "platform/core/base/IntrusiveList.h"
#include "platform/core/lifetime/Object.h"

// The machinery under `Task`. Only the author of a new kind of wait needs this header.

namespace miravo {

class Routine;

/// One routine's place in the queue of whatever it waits for. It lives in the routine's frame, so
/// a routine that is dropped leaves every queue by itself.
struct Wait : ListLink {
  Routine* routine = nullptr;
};

/// What the handles of one task share, apart from its value.
class TaskState {
 public:
  TaskState() = default;
  TaskState(const TaskState&) = delete;
  TaskState& operator=(const TaskState&) = delete;
  /// Logs an error that nobody has seen.
  ~TaskState();

  bool IsDone() const { return _isDone; }
  bool HasFailed() const { return _isDone && _error; }
  void RethrowError();

  /// Resumes the waiting routines before it returns. The caller keeps the state alive meanwhile.
  void Finish(std::exception_ptr error);
  void AddWait(Wait& wait, Routine& routine);

  void Forget();
  void Stop();

 private:
  friend class Routine;

  void LogUnseenError();

  IntrusiveList<Wait> _waits;
  Routine* _routine = nullptr;
  std::exception_ptr _error;
  bool _isDone = false;
  bool _isErrorSeen = false;
  bool _isForgotten = false;
};

/// A coroutine that has begun and not yet ended.
///
/// A waiting routine is *dropped* (its locals are destroyed and its task is cancelled) once it is
/// abandoned:
///  - a routine of a service or component, when its owner has ended and so has the scope in which
///    that happened. A closed panel's routines thus run on until its scene goes;
///  - any other routine, when the scope in which it began has ended and it is left with neither a
///    referenced owner nor anyone who awaits it.
/// A routine that has awaited `OutliveScope()` is exempt, and so is whatever it awaits.
///
/// A routine that is stopped takes along the routine it awaits when its awaiter holds that one's
/// task alone, as in `co_await Load();`: nobody else could see it end.
class Routine : public ListLink {
 public:
  Routine(std::coroutine_handle<> handle, std::shared_ptr<TaskState> state, const Object* owner);
  ~Routine();

  /// Every awaiter calls this as the routine suspends.
  void BeginWait() { _isWaiting = true; }
  /// The awaiter of one task says which, so that stopping this routine can take that one along.
  void BeginAwait(TaskState& task) { _awaited = &task; }

  /// Resumes the routine, or drops it if it is abandoned. Either may destroy it.
  void Resume() noexcept {
    ResumeIf([] { return true; });
  }

  /// `isOver` counts as the routine's own code: an abandoned routine's is never called.
  template <class Test>
  void ResumeIf(Test isOver) noexcept {
    if (IsAbandoned()) return Drop();
    _isWaiting = false;
    if (isOver()) {
      _awaited = nullptr;
      return _handle.resume();
    }
    _isWaiting = true;
  }

  void OutliveScope() { _outlivesScope = true; }

 protected:
  const std::shared_ptr<TaskState>& State() const { return _state; }
  void Fail() { _error = std::current_exception(); }
  /// Destroys the frame, and with it this object, and then finishes the task.
  void Finish() noexcept;

 private:
  friend class Routines;
  friend class TaskState;

  bool IsAbandoned() const;
  bool OutlivesScope() const;
  bool IsAwaitedBy(bool (*test)(const Routine&)) const;
  std::shared_ptr<TaskState> LoneAwaitedTask() const;
  void Drop() noexcept;

  std::coroutine_handle<> _handle;
  std::shared_ptr<TaskState> _state;
  std::exception_ptr _error;
  TaskState* _awaited = nullptr;
  Lifetime* _owner;
  uint32_t _scope = Lifetime::CurrentScope();
  bool _isWaiting = false;
  bool _isStopped = false;
  bool _outlivesScope = false;
  mutable bool _isBeingAsked = false;
};

/// The application's routines.
class Routines {
 public:
  /// How many are under way, for leak checks.
  int Count() const { return _count; }

  void DropAbandoned();
  void DropAll();

 private:
  friend class Routine;

  IntrusiveList<Routine> _all;
  int _count = 0;
};

}  // namespace miravo
