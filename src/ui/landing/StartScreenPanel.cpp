/*
 * Keeps the start button in step with CanStart, which is asked when the panel opens and again when
 * it returns to the foreground; in between, a press takes the button out of use.
 */
#include "ui/landing/StartScreenPanel.h"

#include "ui/framework/UiPanelAnimationController.h"

namespace miravo {

Task<> StartScreenPanel::OnOpen() {
  _animationController = Owner().GetComponent<UiPanelAnimationController>();
  _homeButton = BindUiObj<Button>(HomeButtonPath);
  _startButton = BindUiObj<Button>(StartButtonPath);
  AddButtonOnClickListener(_startButton, &StartScreenPanel::PressStart);
  if (_startButton && !CanStart()) _startButton->SetInteractable(false);
  co_return;
}

Task<> StartScreenPanel::OnLeaveForeground() {
  if (_animationController) _animationController->FadeOut();
  co_return;
}

Task<> StartScreenPanel::OnReEnterForeground() {
  if (_animationController) _animationController->FadeIn();
  if (_startButton) _startButton->SetInteractable(CanStart());
  co_return;
}

void StartScreenPanel::PressStart() {
  // Off before Start runs, so that a quick second tap cannot begin the same start twice.
  _startButton->SetInteractable(false);
  Start();
}

}  // namespace miravo
