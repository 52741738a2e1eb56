#pragma once

#include "platform/core/tasks/Event.h"
#include "platform/inject/Service.h"

namespace miravo {

class IState {
 public:
  virtual ~IState() = default;
  virtual void OnEnter() = 0;
  virtual void OnExit() = 0;
  /// Once a frame, while the state is current.
  virtual void OnTick() = 0;
};

/// Holds the current state, none at first, and ticks it.
template <IsA<IState> T>
class StateMachine : public Service<ITickable> {
 public:
  /// Raised with the new state, after the old one's exit and before the new one's entry.
  Event<Ref<T>> OnStateChanged;

  /// A change to the current state leaves and enters it again. An empty state throws
  /// `EmptyReferenceError` and changes nothing.
  void ChangeState(Ref<T> newState) {
    T& entering = *newState;
    if (_currentState) _currentState->OnExit();
    OnStateChanged.Raise(newState);
    _currentState = std::move(newState);
    entering.OnEnter();
  }

  void Tick() override {
    if (_currentState) _currentState->OnTick();
  }

 private:
  Ref<T> _currentState;
};

}  // namespace miravo
