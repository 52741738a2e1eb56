/*
 * Runs an introduction panel that loads its settings in the background while its close button is
 * already being wired up. Closing goes through the UI manager, and OnClose plays the closing
 * animation before the base class finishes.
 */
#include "lensview/panels/SelvikIntroductionUIPanel.h"

#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "content/tags/ISceneObjectTagService.h"
#include "foundation/utilities/Logger.h"
#include "ui/framework/IUIManager.h"
#include "ui/framework/UiPanelAnimationController.h"

namespace miravo {

void SelvikIntroductionUIPanel::Inject(const Injector& inject) {
  UIPanel::Inject(inject);
  inject(_configLoader, _sceneObjectTagService);
}

Task<> SelvikIntroductionUIPanel::OnOpen() {
  BindUi();
  // Not awaited, so the panel opens without waiting for the settings; until they arrive,
  // IntroductionPageModel returns an empty reference.
  Setup().Forget();
  SetEvent();
  co_return;
}

void SelvikIntroductionUIPanel::BindUi() {
  _uiPanelAnimationController = Owner().GetComponent<UiPanelAnimationController>();
  // The button is looked up by tag, with this panel's own object given as the starting point, so
  // BindUi has to run before SetEvent.
  _closeButton =
      _sceneObjectTagService->GetTaggedObject<Button>(CloseButtonTag, Ref<SceneObject>(Owner()));
}

void SelvikIntroductionUIPanel::SetEvent() {
  AddButtonOnClickListener(_closeButton, &SelvikIntroductionUIPanel::Close);
}

Task<> SelvikIntroductionUIPanel::Setup() {
  Logger::Log("SETUP INTRODUCTION UI");
  _introductionPageModel =
      co_await _configLoader->GetAsync<IntroductionPageRududAvurSettingDataModel>(false);
}

void SelvikIntroductionUIPanel::Close() { UIManager->CloseTopPanel().Forget(); }

Task<> SelvikIntroductionUIPanel::OnClose() {
  if (_uiPanelAnimationController) co_await _uiPanelAnimationController->CloseForGood();
  co_await UIPanel::OnClose();
}

}  // namespace miravo
