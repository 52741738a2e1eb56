/*
 * Drives the stickers of the collected toast. Binding happens once, from whichever of the start or
 * the toast's wait comes first: it takes the announced name, finds the stickers and gives each its
 * held or not-held state. The wait then plays the stick animation on the announced sticker and
 * lasts as long as that clip. The button hides the toast and opens the collection page.
 */
#include "gameplay/collection/CollectibleStickerToastComponent.h"

#include <utility>

#include "content/tags/ISceneObjectTagService.h"
#include "gameplay/collectible/ICollectibleService.h"
#include "gameplay/collection/CollectibleViews.h"
#include "platform/core/loop/Waits.h"
#include "platform/widgets/controls/Button.h"
#include "ui/framework/IUIManager.h"
#include "ui/toast/IToastManager.h"

namespace miravo {

void CollectibleStickerToastComponent::Inject(const Injector& inject) {
  ToastComponent::Inject(inject);
  inject(_tagService, _collectibleService, _toastManager);
}

std::string CollectibleStickerToastComponent::AnnouncedName() const {
  const auto toast = Owner().GetComponent<ToastUiController>();
  // The pointer form of any_cast gives null instead of throwing when the user data is empty or
  // holds another type, so both cases fall through to the service's last requested name.
  if (const auto* name = toast ? std::any_cast<std::string>(&toast->UserData) : nullptr) {
    return *name;
  }
  return _collectibleService->ToastCollectionId();
}

void CollectibleStickerToastComponent::OnStart() { Bind(); }

void CollectibleStickerToastComponent::Bind() {
  // The exchange sets the flag and returns its old value, so a second call leaves here and the
  // click handler is added only once.
  if (std::exchange(_isBound, true)) return;
  _announcedName = AnnouncedName();
  _views = _tagService->GetTaggedObjects<CollectibleItemToastView>(ItemTag, Ref(&Owner()));
  if (_views.empty()) {
    Log::Warning("No CollectibleItemToastView found with the tag 'Toast_CollectibleItem'.");
  } else {
    Log::Info("Binding CollectibleItemToastView to Toast_CollectibleItem." +
              std::to_string(_views.size()) + " items found.");
  }
  ShowStickers();
  if (const auto button =
          _tagService->GetTaggedObject<Button>(CheckItNowButtonTag, Ref(&Owner()))) {
    button->OnClick.Add(this, &CollectibleStickerToastComponent::CheckItNow);
  }
}

void CollectibleStickerToastComponent::ShowStickers() {
  for (const auto& view : _views) {
    for (const CollectibleItem& item : _collectibleService->GetCollectibles()) {
      if (item.Name != view->CollectibleId()) continue;
      Log::Info(item.Name + " " + (item.IsCollected ? "True" : "False"));
      // The badge being announced is stuck on while the toast waits.
      view->SetCollected(item.IsCollected && item.Name != _announcedName);
    }
  }
}

// Takes the name anew but leaves the stickers in the state that Bind gave them.
void CollectibleStickerToastComponent::SetUp() { _announcedName = AnnouncedName(); }

Task<> CollectibleStickerToastComponent::OnWaitingToast() {
  // A toast without an open animation waits before its first frame, and so before it starts.
  Bind();
  // Stays 0 when no sticker bears the announced name, so there is no animation time to wait for.
  float seconds = 0;
  for (const auto& view : _views) {
    if (view->CollectibleId() != _announcedName) continue;
    view->PlayStickAnimation();
    // Read after the call, because PlayStickAnimation is what measures the clip: a clip of 1.5
    // seconds makes the toast wait 1.5 seconds.
    seconds = view->animationDuration;
    break;
  }
  co_await Delay(Seconds(seconds));
}

void CollectibleStickerToastComponent::CheckItNow() {
  // Neither task is awaited, so the page does not wait for the toast to finish hiding.
  _toastManager->HideToast(std::string(ToastConstants::COLLECTED_TOAST)).Forget();
  UIManager->ShowPanelByKey("COLLECTION_PAGE").Forget();
}

}  // namespace miravo
