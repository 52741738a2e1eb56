#pragma once

#include "platform/core/tasks/Event.h"
#include "platform/inject/Service.h"

namespace miravo {

/// The app's pause and resume, for whoever must stop and go on with it. Subscribers attach to the
/// events themselves; firing runs them in attachment order, at once.
class HostLifeCycleEventSignalBus : public Service<> {
 public:
  Event<> OnAppPauseSignal;
  Event<> OnAppResumeSignal;

  void FireOnAppPauseSignal() const { OnAppPauseSignal.Raise(); }
  void FireOnAppResumeSignal() const { OnAppResumeSignal.Raise(); }
};

}  // namespace miravo
