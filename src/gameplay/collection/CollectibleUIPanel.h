#pragma once

#include <string_view>
#include <vector>

#include "ui/framework/UIPanel.h"

namespace miravo {

class CollectibleItemView;
class ICollectibleService;
class ISceneObjectTagService;
class UiPanelAnimationController;

/// The collection page, "COLLECTION_PAGE": every badge of the storybook, lit once the visitor
/// holds it. It lights them when it starts and again whenever it is enabled, so a badge collected
/// meanwhile shows when the page comes back.
///
/// What the template holds: a `UiPanelAnimationController` on the panel's object, and by tag below
/// it "CollectionPage_CloseButton" on a button and "CollectionPage_CollectibleItem" on each
/// `CollectibleItemView`.
class CollectibleUIPanel : public UIPanel {
 public:
  static constexpr std::string_view PanelKey = "COLLECTION_PAGE";
  static constexpr std::string_view CloseButtonTag = "CollectionPage_CloseButton";
  static constexpr std::string_view ItemTag = "CollectionPage_CollectibleItem";

  void Inject(const Injector& inject) override;

 protected:
  void OnStart() override;
  void OnEnable() override;

 private:
  void UpdateCollectibleItems();
  Task<> Close();

  Ref<ISceneObjectTagService> _tagService;
  Ref<ICollectibleService> _collectibleService;
  Ref<UiPanelAnimationController> _animationController;
  std::vector<Ref<CollectibleItemView>> _views;
};

}  // namespace miravo
