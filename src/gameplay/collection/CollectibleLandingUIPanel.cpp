#include "gameplay/collection/CollectibleLandingUIPanel.h"

#include "ui/framework/IUIManager.h"
#include "ui/framework/UiPanelAnimationController.h"

namespace miravo {

Task<> CollectibleLandingUIPanel::OnOpen() {
  _animationController = Owner().GetComponent<UiPanelAnimationController>();
  _startButton = BindUiObj<Button>(StartButtonPath);
  AddButtonOnClickListener(BindUiObj<Button>(HelpButtonPath),
                           &CollectibleLandingUIPanel::ShowIntroductionPage);
  AddButtonOnClickListener(BindUiObj<Button>(HomeButtonPath),
                           &CollectibleLandingUIPanel::NavigateToBaseApp);
  AddButtonOnClickListener(_startButton, &CollectibleLandingUIPanel::ShowBookCollection);
  co_return;
}

Task<> CollectibleLandingUIPanel::OnLeaveForeground() {
  if (_animationController) _animationController->FadeOut();
  co_return;
}

Task<> CollectibleLandingUIPanel::OnReEnterForeground() {
  if (_animationController) _animationController->FadeIn();
  if (_startButton) _startButton->SetInteractable(true);
  co_return;
}

void CollectibleLandingUIPanel::ShowIntroductionPage() {
  UIManager->ShowPanel(UiPanelType::INTRODUCTION_PAGE).Forget();
}

void CollectibleLandingUIPanel::ShowBookCollection() {
  _startButton->SetInteractable(false);
  UIManager->ShowPanelByKey(std::string(BookCollectionKey)).Forget();
}

}  // namespace miravo
