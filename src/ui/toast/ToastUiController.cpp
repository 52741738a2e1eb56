/*
 * Runs the steps of one toast as tasks that its player awaits in turn. The open and close steps
 * share AnimateTriggerAsync, while the wait in between first lets the content finish and then
 * counts the display time.
 */
#include "ui/toast/ToastUiController.h"

#include <chrono>

#include "platform/core/loop/Waits.h"
#include "platform/motion/animator/Animator.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/templates/References.h"
#include "ui/framework/IUIManager.h"
#include "ui/framework/UiPanelAnimationController.h"

namespace miravo {

void ToastComponent::Inject(const Injector& inject) { inject(UIManager); }

void ToastUiController::SetActive(bool isActive) { Owner().SetActive(isActive); }

Task<> ToastUiController::OnOpen() {
  if (_openPanelTriggerName.empty() || !_animator) co_return;
  // Set up before the trigger fires, so that the content is filled in when the animation starts.
  if (_toastComponent) _toastComponent->SetUp();
  co_await AnimateTriggerAsync(_openPanelTriggerName);
}

Task<> ToastUiController::OnWaiting() {
  if (_toastComponent) co_await _toastComponent->OnWaitingToast();
  // Configured seconds count in whole milliseconds.
  const auto duration = std::chrono::milliseconds(static_cast<int64_t>(DisplayDuration * 1000));
  // For example, 1.5 seconds give 1500 ms, while 0.0004 is cut to 0 and, like a negative value,
  // adds no delay.
  if (duration.count() > 0) co_await Delay(duration);
}

Task<> ToastUiController::OnClose() {
  if (_closePanelTriggerName.empty() || !_animator) co_return;
  co_await AnimateTriggerAsync(_closePanelTriggerName);
}

Task<> ToastUiController::AnimateTriggerAsync(std::string animationKey) {
  _animator->SetTrigger(animationKey);
  co_await WaitForStateToEnd(_animator, std::move(animationKey));
}

void ToastUiController::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("DisplayDuration", DisplayDuration);
  fields("_animator", _animator);
  fields("_openPanelTriggerName", _openPanelTriggerName);
  fields("_closePanelTriggerName", _closePanelTriggerName);
  fields("_toastComponent", _toastComponent);
}

}  // namespace miravo
