#pragma once

#include "platform/core/tasks/Event.h"
#include "platform/inject/Container.h"
#include "platform/inject/Service.h"

namespace miravo {

/// A state of the lens view that `LensViewStateManager` enters, ticks and leaves.
class ILensViewState {
 public:
  virtual ~ILensViewState() = default;
  virtual void EnterState() = 0;
  virtual void ExitState() = 0;
  /// Once a frame, while the state is current.
  virtual void Update() = 0;
};

/// Holds the lens view's current state, none at first, whose instances the given container makes.
/// No edition of the park uses it: each lens view follows its own status model.
class LensViewStateManager : public Service<ITickable> {
 public:
  explicit LensViewStateManager(Ref<Container> container) : _container(std::move(container)) {}

  /// Raised with the new state once it has been entered.
  Event<Ref<ILensViewState>> OnStateChanged;

  const Ref<ILensViewState>& CurrentState() const { return _currentState; }

  /// Leaves the current state and enters a `T` from the container. What the container cannot make
  /// throws its error after the current state was left, and none is current then.
  template <IsA<ILensViewState> T>
  void ChangeState() {
    if (const Ref<ILensViewState> leaving = std::exchange(_currentState, {})) leaving->ExitState();
    _currentState = _container->Resolve<T>();
    _currentState->EnterState();
    OnStateChanged.Raise(_currentState);
  }

  void Tick() override {
    if (_currentState) _currentState->Update();
  }

 private:
  Ref<Container> _container;
  Ref<ILensViewState> _currentState;
};

}  // namespace miravo
