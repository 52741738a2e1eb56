/*
 * Drives a panel's animator by named triggers and lets callers wait for the close animation.
 * Opening and fading only set a trigger, and their end is reported when the completion methods are
 * called. Closing is instead awaited by polling layer 0 once a frame, so it depends on the state
 * name "Close" and not on a completion call.
 */
#include "ui/framework/UiPanelAnimationController.h"

#include "platform/core/loop/Waits.h"
#include "platform/motion/animator/Animator.h"
#include "platform/scene/templates/References.h"

namespace miravo {

namespace {

// Normalised time runs from 0 to 1 over one pass of a state. At 0.98 the wait goes on for another
// frame, and at 0.996 it ends.
constexpr float kEndOfState = 0.995F;

/// A disabled animator changes no state, so it would be waited for in vain.
bool CanPlay(const Ref<Animator>& animator) { return animator && animator->IsActiveAndEnabled(); }

}  // namespace

// Both parameters are taken by value because the coroutine reads them again after each frame, when
// the caller's own variables may be gone.
Task<> WaitForStateToEnd(Ref<Animator> animator, std::string state) {
  // Each test comes before the wait, so a state that is already current and over costs no frame.
  while (CanPlay(animator) && animator->CurrentState(0).name != state) co_await NextFrame();
  while (CanPlay(animator) && animator->CurrentState(0).normalizedTime <= kEndOfState) {
    co_await NextFrame();
  }
}

Task<> UiPanelAnimationController::CloseAsync() {
  SetTrigger(_closePanelTriggerName);
  co_await WaitForStateToEnd(_animator, "Close");
}

Task<> UiPanelAnimationController::CloseForGood() {
  co_await CloseAsync();
  // Cleared only after the wait, so an `OnCloseComplete` call during the animation still reaches
  // the handlers.
  OnCloseCompleted.Clear();
}

void UiPanelAnimationController::SetTrigger(const std::string& name) {
  if (_animator) _animator->SetTrigger(name);
}

void UiPanelAnimationController::OnEnable() {
  if (_isAutoOpen) Open();
}

void UiPanelAnimationController::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("_animator", _animator);
  fields("_openPanelTriggerName", _openPanelTriggerName);
  fields("_closePanelTriggerName", _closePanelTriggerName);
  fields("_fadeInPanelTriggerName", _fadeInPanelTriggerName);
  fields("_fadeOutPanelTriggerName", _fadeOutPanelTriggerName);
  fields("_alphaFadeInPanelTriggerName", _alphaFadeInPanelTriggerName);
  fields("_alphaFadeOutPanelTriggerName", _alphaFadeOutPanelTriggerName);
  fields("_isAutoOpen", _isAutoOpen);
  fields("OnOpenCompleted", OnOpenCompleted);
  fields("OnCloseCompleted", OnCloseCompleted);
  fields("OnFadeInCompleted", OnFadeInCompleted);
  fields("OnFadeOutCompleted", OnFadeOutCompleted);
}

// Closing is not listed: C++ callers start it and await its task.
void UiPanelAnimationController::Methods(MethodList& methods) {
  Component::Methods(methods);
  methods("Open", this, &UiPanelAnimationController::Open);
  methods("FadeIn", this, &UiPanelAnimationController::FadeIn);
  methods("FadeOut", this, &UiPanelAnimationController::FadeOut);
  methods("AlphaFadeIn", this, &UiPanelAnimationController::AlphaFadeIn);
  methods("AlphaFadeOut", this, &UiPanelAnimationController::AlphaFadeOut);
  methods("OnOpenComplete", this, &UiPanelAnimationController::OnOpenComplete);
  methods("OnCloseComplete", this, &UiPanelAnimationController::OnCloseComplete);
  methods("OnFadeInComplete", this, &UiPanelAnimationController::OnFadeInComplete);
  methods("OnFadeOutComplete", this, &UiPanelAnimationController::OnFadeOutComplete);
}

}  // namespace miravo
