#include "ui/landing/LandingPanel.h"

#include "ui/framework/IUIManager.h"
#include "ui/framework/UiPanelAnimationController.h"

namespace miravo {

Task<> LandingPanel::OnOpen() {
  _animationController = Owner().GetComponent<UiPanelAnimationController>();
  _startButton = BindUiObj<Button>(StartButtonPath);
  AddButtonOnClickListener(BindUiObj<Button>(HelpButtonPath), &LandingPanel::ShowIntroductionPage);
  AddButtonOnClickListener(BindUiObj<Button>(HomeButtonPath), &LandingPanel::NavigateToBaseApp);
  AddButtonOnClickListener(_startButton, &LandingPanel::PressStart);
  co_return;
}

Task<> LandingPanel::OnLeaveForeground() {
  if (_animationController) _animationController->FadeOut();
  co_return;
}

Task<> LandingPanel::OnReEnterForeground() {
  if (_animationController) _animationController->FadeIn();
  if (_startButton) _startButton->SetInteractable(true);
  co_return;
}

void LandingPanel::ShowIntroductionPage() {
  UIManager->ShowPanel(UiPanelType::INTRODUCTION_PAGE).Forget();
}

void LandingPanel::PressStart() {
  _startButton->SetInteractable(false);
  Start();
}

}  // namespace miravo
