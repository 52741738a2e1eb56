#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/toast/ToastUiController.h"

namespace miravo {

class CollectibleItemToastView;
class ICollectibleService;
class ISceneObjectTagService;
class IToastManager;

/// The content of the toast "COLLECTED_TOAST": the storybook's badges as stickers, those held
/// already stuck on, and the one it announces being stuck on while the toast waits. The toast is
/// shown with that badge's name as its user data; without one it announces the collectible
/// service's `ToastCollectionId`. Its "check it now" button opens the collection page.
///
/// What the template holds, by tag below the toast: "Toast_CollectibleItem" on each
/// `CollectibleItemToastView`, "Toast_CheckItNowButton" on a button.
class CollectibleStickerToastComponent : public ToastComponent {
 public:
  static constexpr std::string_view ItemTag = "Toast_CollectibleItem";
  static constexpr std::string_view CheckItNowButtonTag = "Toast_CheckItNowButton";

  void SetUp() override;
  Task<> OnWaitingToast() override;

  void Inject(const Injector& inject) override;

 protected:
  void OnStart() override;

 private:
  /// The name that this toast was shown for.
  std::string AnnouncedName() const;
  /// Finds the stickers and the button, and shows the stickers held; once.
  void Bind();
  void ShowStickers();
  void CheckItNow();

  Ref<ISceneObjectTagService> _tagService;
  Ref<ICollectibleService> _collectibleService;
  Ref<IToastManager> _toastManager;
  std::vector<Ref<CollectibleItemToastView>> _views;
  std::string _announcedName;
  bool _isBound = false;
};

}  // namespace miravo
