#pragma once

#include <string_view>

#include "ui/framework/UIPanel.h"

namespace miravo {

class UiPanelAnimationController;

/// What every landing screen of a storybook has: help opens the introduction pages, home leaves
/// to the host app, and start turns itself off and does what the screen starts. The panel fades
/// out while another covers it and back in when that closes, with start usable again.
///
/// What the template holds, by path below the panel: a `UiPanelAnimationController` on the
/// panel's own object, and the buttons `HelpButtonPath`, `HomeButtonPath` and `StartButtonPath`.
/// A missing widget is skipped, with a warning.
class LandingPanel : public UIPanel {
 public:
  static constexpr std::string_view HelpButtonPath = "Container/SafeArea/HelpButton";
  static constexpr std::string_view HomeButtonPath = "Container/SafeArea/HomeButton";
  static constexpr std::string_view StartButtonPath =
      "Container/SafeArea/Content/BottomPanel/StartButtonPanel/Start Button";

  /// Binds the three buttons and gives them their actions.
  Task<> OnOpen() override;
  Task<> OnLeaveForeground() override;
  Task<> OnReEnterForeground() override;

 protected:
  /// What start does, once it has turned itself off.
  virtual void Start() = 0;

  /// What a press of start does.
  void PressStart();

  Ref<Button> _startButton;

 private:
  void ShowIntroductionPage();

  Ref<UiPanelAnimationController> _animationController;
};

}  // namespace miravo
