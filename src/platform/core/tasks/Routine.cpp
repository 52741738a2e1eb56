#include "platform/core/tasks/Routine.h"

#include <utility>

#include "platform/core/base/Errors.h"
#include "platform/core/base/Log.h"
#include "platform/core/loop/AppWide.h"

namespace miravo {

TaskState::~TaskState() { LogUnseenError(); }

void TaskState::RethrowError() {
  _isErrorSeen = true;
  if (_error) std::rethrow_exception(_error);
}

void TaskState::Finish(std::exception_ptr error) {
  _error = std::move(error);
  _isDone = true;
  while (const Wait* wait = _waits.PopFront()) wait->routine->Resume();
  if (_isForgotten) LogUnseenError();
}

void TaskState::AddWait(Wait& wait, Routine& routine) {
  wait.routine = &routine;
  _waits.PushBack(wait);
  routine.BeginWait();
}

void TaskState::Forget() {
  _isForgotten = true;
  LogUnseenError();
}

void TaskState::Stop() {
  if (!_routine) return;
  _routine->_isStopped = true;
  if (_routine->_isWaiting) _routine->Drop();
}

void TaskState::LogUnseenError() {
  if (_error && !std::exchange(_isErrorSeen, true)) Log::Exception(_error);
}

Routine::Routine(std::coroutine_handle<> handle, std::shared_ptr<TaskState> state,
                 const Object* owner)
    : _handle(handle), _state(std::move(state)), _owner(owner ? &owner->GetLifetime() : nullptr) {
  auto& routines = AppWide<Routines>();
  routines._all.PushBack(*this);
  ++routines._count;
  _state->_routine = this;
  if (_owner) _owner->Pin();
}

Routine::~Routine() {
  --AppWide<Routines>()._count;
  if (_owner) _owner->Unpin();
}

void Routine::Finish() noexcept {
  const auto state = _state;
  auto error = std::move(_error);
  state->_routine = nullptr;
  _isWaiting = false;
  _handle.destroy();
  state->Finish(std::move(error));
}

void Routine::Drop() noexcept {
  // Marked first, so that it is dropped even if this routine's end resumes it; dropped after,
  // once this routine's wait has left its queue.
  const auto awaited = _isStopped ? LoneAwaitedTask() : nullptr;
  if (awaited) awaited->_routine->_isStopped = true;
  _error = std::make_exception_ptr(CanceledError());
  Finish();
  if (awaited) awaited->Stop();
}

std::shared_ptr<TaskState> Routine::LoneAwaitedTask() const {
  if (!_awaited || !_awaited->_routine) return nullptr;
  // Its own routine holds the task, and so does this routine's awaiter.
  const std::shared_ptr<TaskState>& task = _awaited->_routine->_state;
  return task.use_count() == 2 ? task : nullptr;
}

bool Routine::IsAbandoned() const {
  if (_isStopped || (_owner && _owner->IsFreed())) return true;
  if (_owner && _owner->HasEnded()) return _owner->HasEndedInEarlierScope() && !OutlivesScope();
  if (_scope == Lifetime::CurrentScope() || (_owner && _owner->IsHeld())) return false;
  return !_outlivesScope && !IsAwaitedBy([](const Routine& other) { return !other.IsAbandoned(); });
}

bool Routine::OutlivesScope() const {
  return _outlivesScope || IsAwaitedBy([](const Routine& other) { return other.OutlivesScope(); });
}

bool Routine::IsAwaitedBy(bool (*test)(const Routine&)) const {
  // Routines that await each other in a ring would otherwise be asked for ever.
  if (std::exchange(_isBeingAsked, true)) return false;
  const bool result = _state->_waits.Any([&](const Wait& wait) { return test(*wait.routine); });
  _isBeingAsked = false;
  return result;
}

void Routines::DropAbandoned() {
  _all.ForEach([](Routine& routine) {
    if (routine._isWaiting && routine.IsAbandoned()) routine.Drop();
  });
}

void Routines::DropAll() {
  // All are marked first, so that none is resumed by the cancellation of another.
  _all.ForEach([](Routine& routine) { routine._isStopped = true; });
  DropAbandoned();
}

}  // namespace miravo
