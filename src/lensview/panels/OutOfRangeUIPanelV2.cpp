#include "lensview/panels/OutOfRangeUIPanelV2.h"

#include <utility>

#include "ar/session/IArTrackingService.h"
#include "ar/state/ISystemStateManager.h"
#include "ui/framework/IUIManager.h"
#include "ui/framework/UiPanelAnimationController.h"

namespace miravo {

void OutOfRangeUIPanelV2::Inject(const Injector& inject) {
  UIPanel::Inject(inject);
  inject(_arTrackingServices);
  inject.Optional(_systemStateManager);
}

Task<> OutOfRangeUIPanelV2::OnOpen() {
  _backBtn = BindUiObj<Button>(BackButtonPath);
  _uiPanelAnimationController = Owner().GetComponent<UiPanelAnimationController>();
  SetEvent();
  co_return;
}

void OutOfRangeUIPanelV2::SetEvent() {
  AddButtonOnClickListener(_backBtn, &OutOfRangeUIPanelV2::CloseUntilLandingPage);
}

void OutOfRangeUIPanelV2::CloseUntilLandingPage() {
  if (UIManager->IsStacked(UiPanelType::LANDING_PAGE)) {
    UIManager->ClosePanelTil(UiPanelType::LANDING_PAGE).Forget();
    return;
  }
  // The start into the lens view closes the landing page: closing down to it would empty the
  // stack and leave the visitor without a screen. A second tap while this page fades out must not
  // close the landing page that the first has opened meanwhile.
  if (std::exchange(_isReopeningLandingPage, true)) return;
  ReopenLandingPage().Forget();
}

Task<> OutOfRangeUIPanelV2::ReopenLandingPage() {
  for (const auto& tracking : _arTrackingServices) tracking->Pause();
  const Ref<IUIManager> uiManager = UIManager;
  co_await uiManager->DestroyAllPanels();  // closes this panel too
  if (_systemStateManager) _systemStateManager->ReportSystemStateChange(SystemState::LandingPage);
  co_await uiManager->ShowPanel(UiPanelType::LANDING_PAGE, false, {});
}

Task<> OutOfRangeUIPanelV2::OnClose() {
  if (_uiPanelAnimationController) co_await _uiPanelAnimationController->CloseForGood();
  co_await UIPanel::OnClose();
}

}  // namespace miravo
