#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/framework/UIPanel.h"

namespace miravo {

class Animator;
class AnimatorController;
class IConfigLoader;
class ILocalizationService;
class LensViewFilterProvider;
class MapIconCellController;
class Text;
class UIStateService;
class UiPanelAnimationController;
class Container;

/// The park's map with an icon where each lens's poster hangs, opened as FILTER_LOCATION_MAP_PAGE.
/// It reads which lens to highlight from the `FilterLocationParam` of `UIStateService`: with one,
/// it shows that lens's description in bold and singles out its icon; without, an introduction
/// text and every icon in its plain form. Only the lenses whose conditions hold now have an icon.
///
/// What the template holds: the paths below, and on the panel's own object an animator and a
/// `UiPanelAnimationController`. The icon template is kept hidden; the icons are made beside it.
class FilterLocationMapUIPanelV2 : public UIPanel {
 public:
  using UIPanel::Setup;
  static constexpr std::string_view CloseButtonPath =
      "Container/SafeArea/Content/ButtonGroup/CloseBtn";
  static constexpr std::string_view DescriptionTextPath =
      "Container/SafeArea/Content/TitleGroup/DescriptionText";
  static constexpr std::string_view IconCellRefPath =
      "Container/SafeArea/Content/MapGroup/Map/Mask/IntroductionMapInner/mapImage/mapIcons/"
      "iconCellRef";

  Task<> OnOpen() override;
  Task<> OnClose() override;

  /// The icons made so far, in the order of popping in.
  const std::vector<Ref<MapIconCellController>>& Icons() const {
    return _mapIconCellControllerList;
  }

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;

 private:
  void BindUi();
  Task<> Setup();
  Task<> SetupUi();
  void SetupEvent();
  Task<> PlayOpenAnimation();
  Task<> InstantiateIconCell();
  Task<> AsyncInstantiateIconCell();
  bool HasHighlight() const { return !_highlightArFilterId.empty(); }

  Ref<AnimatorController> _bottomUpAnimatorController;
  Ref<AnimatorController> _topDownAnimatorController;
  std::string _mapIntroTextKey;

  Ref<UiPanelAnimationController> _uiPanelAnimationController;
  Ref<Animator> _animator;
  Ref<Button> _closeBtn;
  Ref<Text> _descriptionText;
  Ref<SceneObject> _iconCellRef;
  std::vector<Ref<MapIconCellController>> _mapIconCellControllerList;

  std::string _highlightArFilterId;
  bool _useTopDownAnimator = false;

  Ref<ILocalizationService> _localizationService;
  Ref<LensViewFilterProvider> _lensViewFilterProvider;
  Ref<Container> _diContainer;
  Ref<IConfigLoader> _configLoader;
  Ref<UIStateService> _uiStateService;
};

}  // namespace miravo
