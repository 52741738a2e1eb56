#pragma once

#include <string>

#include "platform/scene/templates/Wiring.h"

namespace miravo {

class Animator;

/// Sends a panel template's open, close and fade triggers to its animator. The template wires the
/// completion events; its clips' events call the completion methods.
class UiPanelAnimationController : public Component {
 public:
  WiredEvent<> OnOpenCompleted;
  WiredEvent<> OnCloseCompleted;
  WiredEvent<> OnFadeInCompleted;
  WiredEvent<> OnFadeOutCompleted;

  void Open() { SetTrigger(_openPanelTriggerName); }
  void FadeIn() { SetTrigger(_fadeInPanelTriggerName); }
  void FadeOut() { SetTrigger(_fadeOutPanelTriggerName); }
  void AlphaFadeIn() { SetTrigger(_alphaFadeInPanelTriggerName); }
  void AlphaFadeOut() { SetTrigger(_alphaFadeOutPanelTriggerName); }

  /// Sets the close trigger, then waits until layer 0 is in the state "Close" and has played it to
  /// its end. Done at once without an animator, or as soon as it is destroyed or disabled.
  Task<> CloseAsync();
  /// `CloseAsync`, then drops the handlers of `OnCloseCompleted`: what a panel does as it closes
  /// for good.
  Task<> CloseForGood();

  void OnOpenComplete() { OnOpenCompleted.Raise(); }
  void OnCloseComplete() { OnCloseCompleted.Raise(); }
  void OnFadeInComplete() { OnFadeInCompleted.Raise(); }
  void OnFadeOutComplete() { OnFadeOutCompleted.Raise(); }

  void Fields(FieldList& fields) override;
  void Methods(MethodList& methods) override;

 protected:
  void OnEnable() override;

 private:
  void SetTrigger(const std::string& name);

  Ref<Animator> _animator;
  std::string _openPanelTriggerName;
  std::string _closePanelTriggerName;
  std::string _fadeInPanelTriggerName;
  std::string _fadeOutPanelTriggerName;
  std::string _alphaFadeInPanelTriggerName;
  std::string _alphaFadeOutPanelTriggerName;
  bool _isAutoOpen = false;
};

/// Waits until layer 0 of the animator is in the state of this name, then until that state has
/// played to its end (normalised time above 0.995). Ends as soon as the animator is empty,
/// destroyed or disabled. The close animation of panels and the triggers of toasts wait this way.
Task<> WaitForStateToEnd(Ref<Animator> animator, std::string state);

}  // namespace miravo
