#pragma once

#include <string_view>

#include "ui/framework/UIPanel.h"

namespace miravo {

class ICollectibleNativeService;
class ISceneObjectTagService;

/// The loading page, "COLLECTIBLE_LOADING_PAGE", on screen while a badge is being posted: of its
/// badges, tagged "Loading_CollectibleItem", it shows only the one being posted.
class CollectibleLoadingUIPanel : public UIPanel {
 public:
  static constexpr std::string_view ItemTag = "Loading_CollectibleItem";

  void Inject(const Injector& inject) override;

 protected:
  void OnStart() override;

 private:
  Ref<ISceneObjectTagService> _tagService;
  Ref<ICollectibleNativeService> _collectibleNativeService;
};

}  // namespace miravo
