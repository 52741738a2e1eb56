#pragma once

#include <string_view>

#include "ui/framework/UIPanel.h"

namespace miravo {

class UiPanelAnimationController;

/// A screen with a home button and a start button: start turns itself off and does what the
/// screen starts; where home leads is the screen's own. The panel fades out while another covers
/// it and back in when that closes, with start usable again.
///
/// What the template holds, by path below the panel: a `UiPanelAnimationController` on the
/// panel's own object, and the buttons `HomeButtonPath` and `StartButtonPath`. A missing widget is
/// skipped, with a warning.
class StartScreenPanel : public UIPanel {
 public:
  static constexpr std::string_view HomeButtonPath = "Container/SafeArea/HomeButton";
  static constexpr std::string_view StartButtonPath =
      "Container/SafeArea/Content/BottomPanel/StartButtonPanel/Start Button";

  /// Binds both buttons and gives start its action; the screen gives home its own.
  Task<> OnOpen() override;
  Task<> OnLeaveForeground() override;
  Task<> OnReEnterForeground() override;

 protected:
  /// What start does, once it has turned itself off.
  virtual void Start() = 0;
  /// Whether there is anything to start: if not, the button is never offered to the visitor.
  virtual bool CanStart() const { return true; }

  /// What a press of start does.
  void PressStart();

  Ref<Button> _homeButton;
  Ref<Button> _startButton;

 private:
  Ref<UiPanelAnimationController> _animationController;
};

}  // namespace miravo
