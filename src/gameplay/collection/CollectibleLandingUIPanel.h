#pragma once

#include <string_view>

#include "ui/framework/UIPanel.h"

namespace miravo {

class UiPanelAnimationController;

/// The landing screen of a storybook that is all about collectibles, under whatever key its UI
/// model maps to this template: help opens the introduction pages, home leaves to the host app,
/// and start opens the book collection to go on into another storybook. Start stays off until a
/// panel above closes again.
class CollectibleLandingUIPanel : public UIPanel {
 public:
  static constexpr std::string_view HelpButtonPath = "Container/SafeArea/HelpButton";
  static constexpr std::string_view HomeButtonPath = "Container/SafeArea/HomeButton";
  static constexpr std::string_view StartButtonPath =
      "Container/SafeArea/Content/BottomPanel/StartButtonPanel/Start Button";
  static constexpr std::string_view BookCollectionKey = "BookCollectionPage";

  Task<> OnOpen() override;
  Task<> OnLeaveForeground() override;
  Task<> OnReEnterForeground() override;

 private:
  void ShowIntroductionPage();
  void ShowBookCollection();

  Ref<UiPanelAnimationController> _animationController;
  Ref<Button> _startButton;
};

}  // namespace miravo
