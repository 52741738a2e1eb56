#pragma once

#include "platform/core/tasks/Event.h"

namespace miravo {

class ArEffectDirector;

/// Signals between the area editions' lens views, their lens and effect widgets, and the area
/// targets, so that none of them holds another. Any holder of the bus may add its handlers to a
/// signal, take them away, or replace the signal's whole list. Main thread only.
class IUiSignalBus {
 public:
  virtual ~IUiSignalBus() = default;

  /// The centred lens was tapped while it cannot shoot: the information half deck toggles.
  Event<> OnToggleHalfPanelSignal;
  /// The effect toggle at this index of the selected lens's effects was switched on.
  Event<int> OnChangeEffectSignal;
  /// An area target has just activated this effect.
  Event<Ref<ArEffectDirector>> OnActivateEffectSignal;

  // Each runs the signal's handlers at once, in the order they were added, and returns after the
  // last; a handler that fires another signal nests inside this one. A handler's error skips the
  // later handlers and reaches the caller.
  virtual void FireOnToggleHalfPanelSignal() = 0;
  virtual void FireOnChangeEffectSignal(int index) = 0;
  virtual void FireOnActivateEffectSignal(Ref<ArEffectDirector> effectDirector) = 0;
};

}  // namespace miravo
