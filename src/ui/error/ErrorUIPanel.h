#pragma once

#include <optional>
#include <string>

#include "ui/error/ErrorMessage.h"
#include "ui/framework/UIPanel.h"

namespace miravo {

class Animator;
class ILocalizationService;
class ISceneObjectTagService;
class Text;
class UiPanelAnimationController;

/// Every error and confirmation dialog: the texts of its `ErrorMessage` (the user data it is shown
/// with), a yes button, a no button that only a message with a `NoAction` keeps, and perhaps a
/// close button. The widgets are found by their tags below this panel, so stacked error panels
/// never see each other's. The first press of a button closes the topmost error panel, and then
/// runs its action; later presses do nothing.
class ErrorUIPanel : public UIPanel {
 public:
  static constexpr std::string_view BlockerFadeOutTrigger = "FadeOut";

  /// Keeps the message; anything else leaves the panel with none.
  void Setup(std::any errorMessage) override;

  void Inject(const Injector& inject) override;

 protected:
  void OnStart() override;

 private:
  /// Opens, then binds the widgets one fixed step later.
  Task<> Start();
  void BindActions();
  /// The localised text of a key, or the fallback for none.
  std::string Localise(const std::optional<std::string>& key, std::string_view fallback) const;
  /// The label and the analytics name of a button, when it has them.
  void Label(const Ref<Button>& button, const std::optional<std::string>& textKey,
             std::string_view fallback, const std::optional<std::string>& aaId) const;

  Task<> OnYes();
  Task<> OnNo();
  void OnCloseButton();
  /// True for the first press only.
  bool Answer();
  /// The backdrop fades and the dialog plays its close animation.
  Task<> Exit();
  /// Closes the topmost error panel, this one, then runs the action.
  void OnStackError(const Callback<void()>& action);

  Ref<ISceneObjectTagService> _tagService;
  Ref<ILocalizationService> _localizationService;

  std::optional<ErrorMessage> _errorMessage;
  Ref<UiPanelAnimationController> _animationController;
  Ref<Text> _title;
  Ref<Text> _message;
  Ref<Button> _yesButton;
  Ref<Button> _noButton;
  Ref<Button> _closeButton;
  Ref<Animator> _blockerAnimator;
  bool _isExiting = false;
  /// A button has been pressed: a second press, while the dialog closes, would close the panel
  /// below it too and run an action twice.
  bool _isAnswered = false;
};

}  // namespace miravo
