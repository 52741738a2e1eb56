#pragma once

#include <string_view>

#include "ui/landing/StartScreenPanel.h"

namespace miravo {

/// The screen under "BookCollectionPage", opened from the collectible experience's landing panel:
/// its start button switches the module to the anniversary storybook, once; its home button goes
/// back to the panel below.
///
/// It uses the panel stack and the life-cycle manager that every panel is given, rather than
/// injecting the same two services again.
class BookCollectionUIPanel : public StartScreenPanel {
 public:
  /// The entry id of the storybook that the start button opens.
  static constexpr std::string_view ExampleVantorEntryId = "tundrel1stAnniversary";

  Task<> OnOpen() override;

  /// Closes every panel, this one too, and switches storybook. The start button stays off until
  /// this panel is the top again.
  Task<> StartArScene();

 protected:
  void Start() override;

 private:
  void GoBack();
};

/// Marks the storybook chooser in scene data; it has no behaviour.
class SceneSelectionUiController : public Component {};

}  // namespace miravo
