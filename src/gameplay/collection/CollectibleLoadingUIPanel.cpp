/*
 * Picks, once at start, which tagged badge of the loading page stays active: the one whose id
 * equals the name of the collectible being posted.
 */
#include "gameplay/collection/CollectibleLoadingUIPanel.h"

#include "content/tags/ISceneObjectTagService.h"
#include "gameplay/collectible/ICollectibleNativeService.h"
#include "gameplay/collection/CollectibleViews.h"

namespace miravo {

void CollectibleLoadingUIPanel::Inject(const Injector& inject) {
  UIPanel::Inject(inject);
  inject(_tagService, _collectibleNativeService);
}

void CollectibleLoadingUIPanel::OnStart() {
  const auto views = _tagService->GetTaggedObjects<CollectibleItemView>(ItemTag, Ref(&Owner()));
  if (views.empty()) {
    Log::Error("CollectibleItemView not found in CollectibleLoadingUIPanel");
    return;
  }
  const std::string& posted = _collectibleNativeService->OnProgressCollectibleId();
  // The match is exact. While no post is waiting the name is empty, so a badge with a non-empty id
  // is switched off.
  for (const auto& view : views) view->Owner().SetActive(view->CollectibleId() == posted);
}

}  // namespace miravo
