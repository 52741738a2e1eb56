#pragma once

#include "platform/core/tasks/Event.h"
#include "platform/inject/Service.h"

namespace miravo {

/// Where the application as a whole stands.
enum class SystemState { Init = 1, Loading = 2, LandingPage = 3 };

class ISystemStateManager {
 public:
  virtual ~ISystemStateManager() = default;

  /// The current state becomes the previous one, then the change is raised, also when the state is
  /// reported again.
  virtual void ReportSystemStateChange(SystemState state) = 0;

  /// Gives the new state, then the previous one.
  Event<SystemState, SystemState> OnSystemStateChanged;
};

class SystemStateManager : public Service<ISystemStateManager> {
 public:
  void ReportSystemStateChange(SystemState state) override {
    _previous = _current;
    _current = state;
    OnSystemStateChanged.Raise(_current, _previous);
  }

  SystemState Current() const { return _current; }
  SystemState Previous() const { return _previous; }

 private:
  SystemState _current{};
  SystemState _previous{};
};

}  // namespace miravo
