#pragma once

#include <string_view>
#include <vector>

#include "ui/framework/UIPanel.h"

namespace miravo {

class IArTrackingService;
class ISystemStateManager;
class UiPanelAnimationController;

/// Tells the visitor that they are outside the park's range, opened as OUT_OF_RANGE_PAGE by the
/// AR start and by the range check after a resume. Its one button goes back to the landing page:
/// it closes every panel above it, or, when the start has already closed it, stops tracking, closes
/// whatever is stacked and opens the landing page again.
///
/// What the template holds: the button at `BackButtonPath` below the panel, and a
/// `UiPanelAnimationController` on the panel's own object.
class OutOfRangeUIPanelV2 : public UIPanel {
 public:
  static constexpr std::string_view BackButtonPath = "Container/Bottom/ButtonObj/Button";

  Task<> OnOpen() override;
  Task<> OnClose() override;

  void Inject(const Injector& inject) override;

 private:
  void SetEvent();
  void CloseUntilLandingPage();
  Task<> ReopenLandingPage();

  Ref<Button> _backBtn;
  Ref<UiPanelAnimationController> _uiPanelAnimationController;
  bool _isReopeningLandingPage = false;

  std::vector<Ref<IArTrackingService>> _arTrackingServices;
  Ref<ISystemStateManager> _systemStateManager;
};

}  // namespace miravo
