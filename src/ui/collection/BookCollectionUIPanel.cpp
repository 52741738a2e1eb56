#include "ui/collection/BookCollectionUIPanel.h"

#include "shell/lifecycle/AppLifeCycleManager.h"
#include "ui/framework/IUIManager.h"

namespace miravo {

Task<> BookCollectionUIPanel::OnOpen() {
  co_await StartScreenPanel::OnOpen();
  AddButtonOnClickListener(_homeButton, &BookCollectionUIPanel::GoBack);
}

void BookCollectionUIPanel::Start() { StartArScene().Forget(); }

Task<> BookCollectionUIPanel::StartArScene() {
  // The first tap is the only one: the switch destroys this panel.
  if (_startButton) _startButton->SetInteractable(false);
  co_await UIManager->DestroyAllPanels();
  co_await AppLifeCycleManager->NavigateToStoryBook(std::string(ExampleVantorEntryId));
}

void BookCollectionUIPanel::GoBack() { UIManager->CloseTopPanel().Forget(); }

}  // namespace miravo
