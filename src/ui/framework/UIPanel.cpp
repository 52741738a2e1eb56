/*
 * Default hooks for panels, which do nothing except for the close, and the injection of the
 * services that panels use. The close undoes what the listener helpers recorded, then destroys the
 * panel's object.
 */
#include "ui/framework/UIPanel.h"

#include "content/bundles/IAssetBundleManager.h"
#include "content/bundles/IAssetLoader.h"
#include "content/config/StoryBookConfig.h"
#include "shell/lifecycle/AppLifeCycleManager.h"
#include "ui/framework/IUIManager.h"

namespace miravo {

Task<> UIPanel::OnOpen() { return {}; }

void UIPanel::Setup(std::any /*data*/) {}

Task<> UIPanel::OnLeaveForeground() { return {}; }

Task<> UIPanel::OnReEnterForeground() { return {}; }

Task<> UIPanel::OnClose() {
  StopHostedRoutines();
  // A recorded button may have been destroyed before its panel, so each is tested first.
  for (const auto& button : _allButton) {
    if (button) button->OnClick.Clear();
  }
  for (const auto& trigger : _allEventTrigger) {
    if (trigger) trigger->entries.clear();
  }
  _allButton.clear();
  _allEventTrigger.clear();
  // A failure to destroy is only logged, so the close still completes for whoever awaits it.
  try {
    Owner().Destroy();
  } catch (const std::exception& error) {
    Log::Warning(error.what());
  }
  co_return;
}

void UIPanel::Inject(const Injector& inject) {
  inject(UIManager, AppLifeCycleManager, AssetBundleManager, AssetLoader, StoryBookConfig);
}

void UIPanel::NavigateToBaseApp() { AppLifeCycleManager->NavigateToBaseApp().Forget(); }

}  // namespace miravo
