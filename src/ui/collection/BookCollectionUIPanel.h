#pragma once

#include <string_view>

#include "ui/framework/UIPanel.h"

namespace miravo {

class UiPanelAnimationController;

/// The screen under "BookCollectionPage", opened from the collectible experience's landing panel:
/// its start button switches the module to the anniversary storybook, once; its home button goes
/// back to the panel below.
///
/// What the template holds, by path below the panel: `HomeButtonPath` and `StartButtonPath`
/// (buttons), and a `UiPanelAnimationController` on the panel's own object.
class BookCollectionUIPanel : public UIPanel {
 public:
  /// The entry id of the storybook that the start button opens.
  static constexpr std::string_view ExampleVantorEntryId = "tundrel1stAnniversary";
  static constexpr std::string_view HomeButtonPath = "Container/SafeArea/HomeButton";
  static constexpr std::string_view StartButtonPath =
      "Container/SafeArea/Content/BottomPanel/StartButtonPanel/Start Button";

  Task<> OnOpen() override;
  Task<> OnLeaveForeground() override;
  Task<> OnReEnterForeground() override;

  /// Closes every panel, this one too, and switches storybook. The start button stays off until
  /// this panel is the top again.
  Task<> StartArScene();

 private:
  void GoBack();

  Ref<UiPanelAnimationController> _animationController;
  Ref<Button> _homeButton;
  Ref<Button> _startButton;
};

/// Marks the storybook chooser in scene data; it has no behaviour.
class SceneSelectionUiController : public Component {};

}  // namespace miravo
