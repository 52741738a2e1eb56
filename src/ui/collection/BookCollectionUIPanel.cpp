#include "ui/collection/BookCollectionUIPanel.h"

#include "shell/lifecycle/AppLifeCycleManager.h"
#include "ui/framework/IUIManager.h"
#include "ui/framework/UiPanelAnimationController.h"

namespace miravo {

Task<> BookCollectionUIPanel::OnOpen() {
  _animationController = Owner().GetComponent<UiPanelAnimationController>();
  _homeButton = BindUiObj<Button>(HomeButtonPath);
  _startButton = BindUiObj<Button>(StartButtonPath);
  AddButtonOnClickListener(_homeButton, &BookCollectionUIPanel::GoBack);
  AddButtonOnClickListener(_startButton, [this] { StartArScene().Forget(); });
  co_return;
}

Task<> BookCollectionUIPanel::OnLeaveForeground() {
  if (_animationController) _animationController->FadeOut();
  co_return;
}

Task<> BookCollectionUIPanel::OnReEnterForeground() {
  if (_animationController) _animationController->FadeIn();
  if (_startButton) _startButton->SetInteractable(true);
  co_return;
}

Task<> BookCollectionUIPanel::StartArScene() {
  // The first tap is the only one: the switch destroys this panel.
  if (_startButton) _startButton->SetInteractable(false);
  co_await UIManager->DestroyAllPanels();
  co_await AppLifeCycleManager->NavigateToStoryBook(std::string(ExampleVantorEntryId));
}

void BookCollectionUIPanel::GoBack() { UIManager->CloseTopPanel().Forget(); }

}  // namespace miravo
