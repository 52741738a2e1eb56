#pragma once

#include <string_view>

#include "ui/landing/StartScreenPanel.h"

namespace miravo {

/// What every landing screen of a storybook has: help opens the introduction pages, home leaves
/// to the host app, and start does what the screen starts.
///
/// What the template holds besides a start screen's: the button `HelpButtonPath`.
class LandingPanel : public StartScreenPanel {
 public:
  static constexpr std::string_view HelpButtonPath = "Container/SafeArea/HelpButton";

  /// Binds the three buttons and gives them their actions.
  Task<> OnOpen() override;

 private:
  void ShowIntroductionPage();
};

}  // namespace miravo
