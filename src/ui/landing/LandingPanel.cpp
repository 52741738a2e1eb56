/*
 * Adds the help and home actions to a start screen's opening, which runs first because
 * `_homeButton` is not bound here.
 */
#include "ui/landing/LandingPanel.h"

#include "ui/framework/IUIManager.h"

namespace miravo {

Task<> LandingPanel::OnOpen() {
  co_await StartScreenPanel::OnOpen();
  AddButtonOnClickListener(BindUiObj<Button>(HelpButtonPath), &LandingPanel::ShowIntroductionPage);
  AddButtonOnClickListener(_homeButton, &LandingPanel::NavigateToBaseApp);
}

void LandingPanel::ShowIntroductionPage() {
  UIManager->ShowPanel(UiPanelType::INTRODUCTION_PAGE).Forget();
}

}  // namespace miravo
