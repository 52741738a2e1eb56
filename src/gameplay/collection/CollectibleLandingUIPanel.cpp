/*
 * Opens the book collection page on start and returns without waiting for it to be shown.
 */
#include "gameplay/collection/CollectibleLandingUIPanel.h"

#include "ui/framework/IUIManager.h"

namespace miravo {

void CollectibleLandingUIPanel::Start() {
  UIManager->ShowPanelByKey(std::string(BookCollectionKey)).Forget();
}

}  // namespace miravo
