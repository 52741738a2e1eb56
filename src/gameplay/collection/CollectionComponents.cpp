/*
 * Adds the component types of the collectible screens to the app-wide component registry in one
 * call.
 */
#include "gameplay/collection/CollectionComponents.h"

#include "gameplay/collection/CollectibleLandingUIPanel.h"
#include "gameplay/collection/CollectibleLoadingUIPanel.h"
#include "gameplay/collection/CollectibleProgress.h"
#include "gameplay/collection/CollectibleStickerToastComponent.h"
#include "gameplay/collection/CollectibleUIPanel.h"
#include "gameplay/collection/CollectibleViews.h"
#include "gameplay/collection/CompletionPages.h"
#include "gameplay/collection/DemoCollectible.h"
#include "platform/scene/templates/ComponentRegistry.h"

namespace miravo {

void RegisterCollectionComponents() {
  // A new component of these screens has to join this list before a template can name it, and the
  // call has to come before such a template is built.
  AppWide<ComponentRegistry>()
      .Add<CollectibleItemToastView, CollectibleItemView, CollectibleLandingUIPanel,
           CollectibleLoadingUIPanel, CollectibleProgress, CollectibleStickerToastComponent,
           CollectibleUIPanel, CompletedCollectablePagePanel, CompletedCollectibleUIPanel,
           DemoCollectible>();
}

}  // namespace miravo
