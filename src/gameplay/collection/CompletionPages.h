#pragma once

#include <string_view>

#include "ui/framework/UIPanel.h"

namespace miravo {

class ISceneObjectTagService;
class UiPanelAnimationController;

/// The completion page, "COLLECTIBLE_COMPLETE_PAGE", shown once every badge is collected. It fades
/// in; closing it fades it out, and "check it now" then opens the collection page.
///
/// What the template holds: a `UiPanelAnimationController` on the panel's object whose fade-out
/// calls `OnFadeOutComplete` at its end, and by tag below it the buttons
/// "CollectibleCompletePage_CheckItNowButton" and "CollectibleCompletePage_CloseButton".
class CompletedCollectibleUIPanel : public UIPanel {
 public:
  static constexpr std::string_view PanelKey = "COLLECTIBLE_COMPLETE_PAGE";
  static constexpr std::string_view CheckItNowButtonTag =
      "CollectibleCompletePage_CheckItNowButton";
  static constexpr std::string_view CloseButtonTag = "CollectibleCompletePage_CloseButton";

  void Inject(const Injector& inject) override;

 protected:
  void OnStart() override;

 private:
  void Close();
  void CheckItNow();
  void ClosePage();
  void ClosePageAndShowCollection();
  Task<> ShowCollection();
  /// Fades out, and then runs the one action given.
  void FadeOutThen(void (CompletedCollectibleUIPanel::*action)());

  Ref<ISceneObjectTagService> _tagService;
  Ref<UiPanelAnimationController> _animationController;
};

/// The older completion page, under whatever key the storybook maps to its template: its close
/// button, set on the template, closes the top panel.
class CompletedCollectablePagePanel : public UIPanel {
 public:
  Task<> OnOpen() override;
  Task<> OnClose() override;

  void Fields(FieldList& fields) override;

 private:
  void CloseTop();

  Ref<Button> _closeButton;
};

}  // namespace miravo
