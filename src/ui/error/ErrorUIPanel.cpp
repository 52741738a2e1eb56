/*
 * Runs an error dialog from the message it is given to the action of the pressed button. Setup
 * stores the message, OnStart launches a routine that opens the panel and binds the tagged
 * widgets, and each button handler then passes through Answer and OnStackError. Yes and no wait
 * for the closing animation first, while the close button skips it and runs no action. Setup must
 * come before the binding, or the fallback texts are shown.
 */
#include "ui/error/ErrorUIPanel.h"

#include "content/localisation/ILocalizationService.h"
#include "content/tags/ISceneObjectTagService.h"
#include "hostbridge/analytics/AAComponents.h"
#include "platform/core/loop/Waits.h"
#include "platform/motion/animator/Animator.h"
#include "platform/widgets/text/Text.h"
#include "ui/framework/IUIManager.h"
#include "ui/framework/UiPanelAnimationController.h"

namespace miravo {

namespace {

std::string TextOf(bool flag) { return flag ? "True" : "False"; }

}  // namespace

void ErrorUIPanel::Inject(const Injector& inject) {
  UIPanel::Inject(inject);
  inject(_tagService, _localizationService);
}

void ErrorUIPanel::Setup(std::any errorMessage) {
  // The pointer form of any_cast returns null for another type instead of throwing, which is how a
  // wrong argument is recognised.
  const auto* message = std::any_cast<ErrorMessage>(&errorMessage);
  Log::Error(message ? "[ErrorUIPanel] Setup: " + message->Title.value_or("") + ", " +
                           message->Message.value_or("")
                     : std::string("[ErrorUIPanel] Setup: not an error message"));
  _errorMessage = message ? std::optional(*message) : std::nullopt;
  _isExiting = true;
}

// The routine is not awaited, so OnStart returns before the widgets are bound.
void ErrorUIPanel::OnStart() { HostRoutine(Start()).Forget(); }

Task<> ErrorUIPanel::Start() {
  _animationController = Owner().GetComponent<UiPanelAnimationController>();
  if (_animationController) _animationController->Open();
  // Presses during this step do nothing, as no listener has been added yet.
  co_await NextFixedStep();

  const Ref<SceneObject> self(Owner());
  _title = _tagService->GetTaggedObject<Text>("ErrorPanel_Title", self);
  _message = _tagService->GetTaggedObject<Text>("ErrorPanel_Message", self);
  _yesButton = _tagService->GetTaggedObject<Button>("ErrorPanel_YesButton", self);
  _noButton = _tagService->GetTaggedObject<Button>("ErrorPanel_NoButton", self);
  _closeButton = _tagService->GetTaggedObject<Button>("ErrorPanel_CloseButton", self);
  BindActions();
}

void ErrorUIPanel::BindActions() {
  AddButtonOnClickListener(_closeButton, &ErrorUIPanel::OnCloseButton);
  _blockerAnimator =
      _tagService->GetTaggedObject<Animator>("ErrorPanel_Blocker", Ref<SceneObject>(Owner()));

  // Without a stored message an empty one is used: both texts read "Error", the yes button reads
  // "Yes" and the no button is hidden.
  const ErrorMessage message = _errorMessage.value_or(ErrorMessage());
  Log::Info("[ErrorUIPanel] Title: " + message.Title.value_or("") +
            ", Message: " + message.Message.value_or(""));
  if (_title) _title->SetText(Localise(message.Title, "Error"));
  if (_message) _message->SetText(Localise(message.Message, "Error"));

  AddButtonOnClickListener(_yesButton, &ErrorUIPanel::OnYes);
  Label(_yesButton, message.YesButtonText, "Yes", message.YesAAId);

  // The action decides, not the text: a message with NoButtonText but no NoAction still loses its
  // no button.
  if (!message.NoAction) {
    if (_noButton) _noButton->Owner().SetActive(false);
    return;
  }
  AddButtonOnClickListener(_noButton, &ErrorUIPanel::OnNo);
  Label(_noButton, message.NoButtonText, "No", message.NoAAId);
}

std::string ErrorUIPanel::Localise(const std::optional<std::string>& key,
                                   std::string_view fallback) const {
  // The service reads a text that is null as the empty one.
  std::string text = key ? _localizationService->GetText(*key) : "";
  // The fallback covers a missing key and a key whose text is empty: with no YesButtonText the
  // button reads "Yes".
  return text.empty() ? std::string(fallback) : text;
}

void ErrorUIPanel::Label(const Ref<Button>& button, const std::optional<std::string>& textKey,
                         std::string_view fallback, const std::optional<std::string>& aaId) const {
  if (!button) return;
  if (const auto label = button->Owner().GetComponentInChildren<Text>()) {
    label->SetText(Localise(textKey, fallback));
  }
  if (const auto analytics = button->Owner().GetComponent<AAButton>()) {
    // Written even without a name, so a value set in the template does not remain.
    analytics->SetValueName(aaId.value_or(""));
  }
}

Task<> ErrorUIPanel::OnYes() {
  // Checked before the first wait, so a second press during the closing animation ends here.
  if (!Answer()) co_return;
  _isExiting = false;
  co_await Exit();
  Log::Info("is existing " + TextOf(_isExiting));
  // The conditional yields a copy of the action, so the call does not depend on _errorMessage once
  // the panel has been closed.
  OnStackError(_errorMessage ? _errorMessage->YesAction : Callback<void()>());
}

Task<> ErrorUIPanel::OnNo() {
  if (!Answer()) co_return;
  _isExiting = false;
  co_await Exit();
  OnStackError(_errorMessage ? _errorMessage->NoAction : Callback<void()>());
}

void ErrorUIPanel::OnCloseButton() {
  if (!Answer()) return;
  _isExiting = false;
  // Closes at once, without the fade or the close animation of Exit.
  OnStackError({});
}

// The exchange returns the old value and stores true: the first call gets false and answers true,
// later calls get true and answer false.
bool ErrorUIPanel::Answer() { return !std::exchange(_isAnswered, true); }

Task<> ErrorUIPanel::Exit() {
  // The trigger is not waited for; only the panel's own close animation delays the caller, and
  // without a controller there is no delay.
  if (_blockerAnimator) _blockerAnimator->SetTrigger(BlockerFadeOutTrigger);
  if (_animationController) co_await _animationController->CloseAsync();
}

void ErrorUIPanel::OnStackError(const Callback<void()>& action) {
  Log::Info("OnStackError " + TextOf(_isExiting));
  // The panel leaves the stack at once, before the action may open another.
  UIManager->CloseErrorPanel();
  // Nothing of the panel is touched after this call, so the action may change the panel stack.
  action();
}

}  // namespace miravo
