/*
 * Runs two completion pages. The first finds its buttons by tag, fades in, and sends both of its
 * buttons through one fade-out helper, which runs the chosen action when the animation reports its
 * end. The second plays no animation of its own: it hooks its template-set button on opening,
 * unhooks it on closing, and closes whatever panel is on top.
 */
#include "gameplay/collection/CompletionPages.h"

#include "content/tags/ISceneObjectTagService.h"
#include "gameplay/collection/CollectibleUIPanel.h"
#include "ui/framework/IUIManager.h"
#include "ui/framework/UiPanelAnimationController.h"

namespace miravo {

void CompletedCollectibleUIPanel::Inject(const Injector& inject) {
  UIPanel::Inject(inject);
  inject(_tagService);
}

void CompletedCollectibleUIPanel::OnStart() {
  _animationController = Owner().GetComponent<UiPanelAnimationController>();
  if (_animationController) _animationController->FadeIn();
  const Ref<SceneObject> self(&Owner());
  AddButtonOnClickListener(_tagService->GetTaggedObject<Button>(CheckItNowButtonTag, self),
                           &CompletedCollectibleUIPanel::CheckItNow);
  AddButtonOnClickListener(_tagService->GetTaggedObject<Button>(CloseButtonTag, self),
                           &CompletedCollectibleUIPanel::Close);
}

void CompletedCollectibleUIPanel::Close() { FadeOutThen(&CompletedCollectibleUIPanel::ClosePage); }

void CompletedCollectibleUIPanel::CheckItNow() {
  FadeOutThen(&CompletedCollectibleUIPanel::ClosePageAndShowCollection);
}

void CompletedCollectibleUIPanel::FadeOutThen(void (CompletedCollectibleUIPanel::*action)()) {
  // Without the animation there is nothing to wait for.
  if (!_animationController) return (this->*action)();
  // Handlers would otherwise pile up from one press to the next. With the clear, pressing close
  // and then "check it now" during the fade leaves only the second action to run.
  _animationController->OnFadeOutCompleted.Clear();
  _animationController->OnFadeOutCompleted.Add(this, action);
  _animationController->FadeOut();
}

void CompletedCollectibleUIPanel::ClosePage() {
  UIManager->ClosePanelByKey(std::string(PanelKey)).Forget();
}

// Gives the coroutine the plain void signature that FadeOutThen takes.
void CompletedCollectibleUIPanel::ClosePageAndShowCollection() { ShowCollection().Forget(); }

Task<> CompletedCollectibleUIPanel::ShowCollection() {
  // This panel is gone once the close is done; its routine goes on, with the panel stack.
  const Ref<IUIManager> uiManager = UIManager;
  // Awaited so that the close is done before the collection page is shown. After this line only
  // the local manager may be used, not a member of the panel.
  co_await uiManager->ClosePanelByKey(std::string(PanelKey));
  co_await uiManager->ShowPanelByKey(std::string(CollectibleUIPanel::PanelKey));
}

Task<> CompletedCollectablePagePanel::OnOpen() {
  // Added on each opening and taken off in OnClose, so a reopened page does not hold the handler
  // twice and close two panels on one click.
  if (_closeButton) _closeButton->OnClick.Add(this, &CompletedCollectablePagePanel::CloseTop);
  co_return;
}

Task<> CompletedCollectablePagePanel::OnClose() {
  // Clears the whole click event, so handlers that other code put on this button go as well.
  if (_closeButton) _closeButton->OnClick.Clear();
  return UIPanel::OnClose();
}

void CompletedCollectablePagePanel::CloseTop() { UIManager->CloseTopPanel().Forget(); }

void CompletedCollectablePagePanel::Fields(FieldList& fields) {
  UIPanel::Fields(fields);
  fields("_closeButton", _closeButton);
}

}  // namespace miravo
