/*
 * Runs the choose-magic menu: it wires the three buttons, then finds the current area's valid
 * filters and hands them to the card carousel. Opening does not wait for the cards, so Setup works
 * on in the background through the settings, the area target and the filter list, in that order.
 * Leaving goes either through the game manager's exit or through a switch to the active state,
 * which also closes the panel.
 */
#include "lensview/choosemagic/ChooseMagicUIPanel.h"

#include "ar/area/AreaTargetTrackingService.h"
#include "ar/area/IAreaTarget.h"
#include "ar/area/IAreaTargetDataProvider.h"
#include "ar/editions/IGameManager.h"
#include "ar/state/ISystemStateManager.h"
#include "content/config/AppConfigModels.h"
#include "content/config/ArConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "lensview/choosemagic/RududAvurChooseMagicController.h"
#include "ui/framework/IUIManager.h"

namespace miravo {

void ChooseMagicUIPanel::Inject(const Injector& inject) {
  UIPanel::Inject(inject);
  inject(_configLoader, _areaTargetTrackingService, _areaTargetDataProvider, _gameManager,
         _systemStateManager);
}

void ChooseMagicUIPanel::Fields(FieldList& fields) {
  UIPanel::Fields(fields);
  fields("BackButton", BackButton);
  fields("HelpButton", HelpButton);
  fields("ChooseMagicButton", ChooseMagicButton);
  fields("ChooseMagicController", ChooseMagicController);
}

Task<> ChooseMagicUIPanel::OnOpen() {
  AddButtonOnClickListener(HelpButton, &ChooseMagicUIPanel::ShowInformationPage);
  AddButtonOnClickListener(BackButton, &ChooseMagicUIPanel::BackToMainPage);
  AddButtonOnClickListener(ChooseMagicButton, &ChooseMagicUIPanel::ChangeToArViewState);
  HostRoutine(Setup()).Forget();
  co_return;
}

Task<> ChooseMagicUIPanel::Setup() {
  // Only so that the settings are loaded before the cards ask for them.
  co_await _configLoader->GetAsync<LensViewSettingDataModel>();
  co_await _configLoader->GetAsync<RududAvurSettingDataRepositoryModel>();
  // Read after the settings have loaded, so it is the area tracked at that moment. Without one the
  // panel stays open with working buttons but no new cards.
  const Ref<IAreaTarget> areaTarget = _areaTargetTrackingService->GetCurrentAreaTarget();
  if (!areaTarget) {
    Log::Error("Current Area Target is null");
    co_return;
  }
  // Kept in the member for EnabledArFilters; the carousel receives its own copy.
  _enabledArFilters =
      co_await _areaTargetDataProvider->GetValidSupportedArFilters(areaTarget->AreaTargetModel());
  co_await ChooseMagicController->Setup(_enabledArFilters);
}

void ChooseMagicUIPanel::ShowInformationPage() {
  UIManager->ShowPanel(UiPanelType::INTRODUCTION_PAGE).Forget();
}

void ChooseMagicUIPanel::BackToMainPage() { _gameManager->Exit(); }

// Reports the state before asking for the panel to close, the same order as a tap on the selected
// card in RududAvurChooseMagicController.
void ChooseMagicUIPanel::ChangeToArViewState() {
  _systemStateManager->ReportSystemStateChange(SystemState::Active);
  UIManager->CloseTopPanel().Forget();
}

// The controller is closed before the base class's own closing work, which is awaited.
Task<> ChooseMagicUIPanel::OnClose() {
  if (ChooseMagicController) ChooseMagicController->OnClose();
  co_await UIPanel::OnClose();
}

}  // namespace miravo
