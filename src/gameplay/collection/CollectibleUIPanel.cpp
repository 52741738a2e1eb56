/*
 * Lights the badges of the collection page from the visitor's collectibles. Start finds the close
 * button and the badges by tag and does a first update; enabling the page later repeats the update
 * on the badges already found. Closing waits for the panel's animation, if it has one, before the
 * page is taken off.
 */
#include "gameplay/collection/CollectibleUIPanel.h"

#include "content/tags/ISceneObjectTagService.h"
#include "gameplay/collectible/ICollectibleService.h"
#include "gameplay/collection/CollectibleViews.h"
#include "ui/framework/IUIManager.h"
#include "ui/framework/UiPanelAnimationController.h"

namespace miravo {

void CollectibleUIPanel::Inject(const Injector& inject) {
  UIPanel::Inject(inject);
  inject(_tagService, _collectibleService);
}

void CollectibleUIPanel::OnStart() {
  _animationController = Owner().GetComponent<UiPanelAnimationController>();
  if (_animationController) _animationController->Open();
  const Ref<SceneObject> self(&Owner());
  AddButtonOnClickListener(_tagService->GetTaggedObject<Button>(CloseButtonTag, self),
                           &CollectibleUIPanel::Close);
  _views = _tagService->GetTaggedObjects<CollectibleItemView>(ItemTag, self);
  UpdateCollectibleItems();
}

void CollectibleUIPanel::OnEnable() { UpdateCollectibleItems(); }

void CollectibleUIPanel::UpdateCollectibleItems() {
  // An enable that comes before OnStart has no badges to work on yet and ends here; OnStart then
  // does the update itself.
  if (_views.empty()) return;
  Log::Info("UpdateCollectibleItems " + std::to_string(_views.size()));
  for (const auto& view : _views) {
    // Starts from unlit, so a badge whose id matches no item does not keep an icon left on by the
    // template.
    view->SetCollected(false);
    Log::Info("UpdateCollectibleItems " + view->CollectibleId());
    for (const CollectibleItem& item : _collectibleService->GetCollectibles()) {
      if (item.Name != view->CollectibleId()) continue;
      Log::Info(item.Name + " " + (item.IsCollected ? "True" : "False"));
      view->SetCollected(item.IsCollected);
    }
  }
}

Task<> CollectibleUIPanel::Close() {
  if (_animationController) co_await _animationController->CloseAsync();
  UIManager->ClosePanelByKey(std::string(PanelKey)).Forget();
}

}  // namespace miravo
