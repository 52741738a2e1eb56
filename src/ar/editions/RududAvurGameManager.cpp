/*
 * Starts area tracking under the menu state, then, once the base has opened the lens view, adds
 * the choose-magic panel as the last step of the start.
 */
#include "ar/editions/RududAvurGameManager.h"

#include "ar/area/AreaTarget.h"
#include "ar/area/AreaTargetTrackingService.h"
#include "ar/state/ISystemStateManager.h"
#include "ui/framework/IUIManager.h"

namespace miravo {

Task<> RududAvurGameManager::StartTracking() {
  _systemStateManager->ReportSystemStateChange(SystemState::Menu);
  co_await _trackingService->StartService<AreaTarget>();
}

Task<> RududAvurGameManager::AfterLensView() {
  co_await _uiManager->ShowPanel(UiPanelType::CHOOSE_MAGIC_PANEL, false, {});
}

}  // namespace miravo
