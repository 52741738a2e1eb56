/*
 * Fills a label of collected over total a single time. Start shows the loading object and hides
 * the content, then a hosted routine waits for the feature flags and after them for a non-empty
 * list before it swaps the two objects and writes the text. Nothing here listens for later
 * changes, so the label keeps the count of that moment.
 */
#include "gameplay/collection/CollectibleProgress.h"

#include <algorithm>

#include "gameplay/collectible/ICollectibleService.h"
#include "gameplay/flags/IFeatureFlagService.h"
#include "platform/core/base/Format.h"
#include "platform/core/loop/Waits.h"
#include "platform/widgets/text/Text.h"

namespace miravo {

void CollectibleProgress::Inject(const Injector& inject) {
  inject(_collectibleService, _featureFlagService);
}

void CollectibleProgress::OnStart() {
  if (_loading) _loading->SetActive(true);
  if (_content) _content->SetActive(false);
  // The waits end with the label, rather than poll on for the rest of the scene.
  HostRoutine(Load()).Forget();
}

Task<> CollectibleProgress::Load() {
  co_await WaitUntil([this] { return _featureFlagService->IsLoaded(); });
  if (!_featureFlagService->IsFeatureEnabled(FeatureFlagIds::Collectible)) co_return;
  // An empty list counts as not yet loaded, so the loading object also stays while there are
  // simply no collectibles.
  co_await WaitUntil([this] { return !_collectibleService->GetCollectibles().empty(); });

  if (_loading) _loading->SetActive(false);
  // No wait follows, so the count and the total come from the same state of the list.
  const auto& items = _collectibleService->GetCollectibles();
  for (const CollectibleItem& item : items) {
    Log::Info(item.Name + " - " + (item.IsCollected ? "True" : "False"));
  }
  if (_content) _content->SetActive(true);
  if (_text) {
    _text->SetText(Format("{0}/{1}", std::ranges::count_if(items, &CollectibleItem::IsCollected),
                          items.size()));
  }
}

void CollectibleProgress::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("_text", _text);
  fields("_loading", _loading);
  fields("_content", _content);
}

}  // namespace miravo
