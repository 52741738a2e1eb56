/*
 * Opens a map panel, writes its description and fills it with one icon for each filter the
 * provider returns. Opening starts two independent tasks that nobody awaits: one sets the text,
 * the other plays the opening animation and then builds the icons. Each task loads the setting and
 * asks for the filters itself, so neither depends on the other having finished. Both read the
 * highlight id that was copied from the shared UI state at the start. Closing runs the animation
 * first and only then stops and destroys the icons.
 */
#include "lensview/map/FilterLocationMapUIPanelV2.h"

#include <algorithm>

#include "ar/filters/LensViewFilterProvider.h"
#include "content/config/IConfigLoader.h"
#include "content/localisation/ILocalizationService.h"
#include "lensview/map/MapIconCellController.h"
#include "lensview/signals/UIStateService.h"
#include "platform/core/loop/Waits.h"
#include "platform/inject/Container.h"
#include "platform/motion/animator/Animator.h"
#include "platform/motion/animator/AnimatorController.h"
#include "platform/widgets/text/Text.h"
#include "ui/framework/IUIManager.h"
#include "ui/framework/UiPanelAnimationController.h"

namespace miravo {
namespace {

using ImageFilters = LensViewFilterProvider::ValidFilters<ImageTargetArFilterJsonModel>;

// A filter without map detail counts as height 0, so it sorts below icons with a positive y and
// above those with a negative one.
float MapY(const ImageTargetArFilterJsonModel& filter) {
  return filter.MapDetail ? filter.MapDetail->MapPosition.y : 0;
}

}  // namespace

void FilterLocationMapUIPanelV2::Inject(const Injector& inject) {
  UIPanel::Inject(inject);
  inject(_localizationService, _lensViewFilterProvider, _diContainer, _configLoader,
         _uiStateService);
}

void FilterLocationMapUIPanelV2::Fields(FieldList& fields) {
  UIPanel::Fields(fields);
  fields("_bottomUpAnimatorController", _bottomUpAnimatorController);
  fields("_topDownAnimatorController", _topDownAnimatorController);
  fields("_mapIntroTextKey", _mapIntroTextKey);
}

Task<> FilterLocationMapUIPanelV2::OnOpen() {
  const FilterLocationParam& param = _uiStateService->FilterLocationParam;
  // An absent id becomes the empty string, which HasHighlight reads as "no highlight".
  _highlightArFilterId = param.highlightArFilterId.value_or("");
  _useTopDownAnimator = param.useTopDownAnimator;
  // Binding comes before the rest because the text, the close listener and the animation all use
  // the widgets found here. The tasks are then left running, so opening does not wait for a
  // configuration load or for the icons.
  BindUi();
  Setup().Forget();
  SetupEvent();
  PlayOpenAnimation().Forget();
  co_return;
}

void FilterLocationMapUIPanelV2::BindUi() {
  _uiPanelAnimationController = Owner().GetComponent<UiPanelAnimationController>();
  _animator = Owner().GetComponent<Animator>();
  _closeBtn = BindUiObj<Button>(CloseButtonPath);
  _descriptionText = BindUiObj<Text>(DescriptionTextPath);
  if (const auto cell = BindUiObj<Transform>(IconCellRefPath)) {
    _iconCellRef = Ref<SceneObject>(cell->Owner());
  }
}

void FilterLocationMapUIPanelV2::SetupEvent() {
  AddButtonOnClickListener(_closeBtn, [this] { UIManager->CloseTopPanel().Forget(); });
}

Task<> FilterLocationMapUIPanelV2::Setup() { co_await SetupUi(); }

Task<> FilterLocationMapUIPanelV2::SetupUi() {
  // The template is only a source for copies and must not appear as an icon itself.
  if (_iconCellRef) _iconCellRef->SetActive(false);
  // The plain map needs no filter data for its text, so it finishes here without loading any
  // settings.
  if (!HasHighlight()) {
    if (_descriptionText) {
      _descriptionText->SetText(_localizationService->GetText(_mapIntroTextKey));
      _descriptionText->SetFontStyle(FontStyle::Normal);
    }
    co_return;
  }
  const auto setting =
      co_await _configLoader->GetAsync<ImageTrackingArFilterRepositorySettingDataModel>(false);
  const ImageFilters filters =
      co_await _lensViewFilterProvider->GetValidArFilters<ImageTargetArFilterJsonModel>(setting);
  for (const auto& [id, filter] : filters) {
    // The match is on the filter's own id, not on the key of the collection. If no valid filter
    // has the highlighted id, the text and its style stay as they were.
    if (filter->Id.value_or("") != _highlightArFilterId) continue;
    const MapDetailJsonModel detail = filter->MapDetail.value_or(MapDetailJsonModel());
    if (_descriptionText) {
      _descriptionText->SetText(
          _localizationService->GetText(detail.MapDescriptionTextKey.value_or("")));
      _descriptionText->SetFontStyle(FontStyle::Bold);
    }
    break;
  }
}

Task<> FilterLocationMapUIPanelV2::PlayOpenAnimation() {
  if (_animator) {
    _animator->SetController(_useTopDownAnimator ? _topDownAnimatorController
                                                 : _bottomUpAnimatorController);
  }
  if (_uiPanelAnimationController) _uiPanelAnimationController->Open();
  // The delay counts from the call to Open, not from the end of its animation. Loading for the
  // icons starts only afterwards, so the first one may appear later than 0.3 seconds.
  co_await Delay(Seconds(0.3));
  InstantiateIconCell().Forget();
}

Task<> FilterLocationMapUIPanelV2::InstantiateIconCell() { co_await AsyncInstantiateIconCell(); }

Task<> FilterLocationMapUIPanelV2::AsyncInstantiateIconCell() {
  const auto setting =
      co_await _configLoader->GetAsync<ImageTrackingArFilterRepositorySettingDataModel>(false);
  const ImageFilters filters =
      co_await _lensViewFilterProvider->GetValidArFilters<ImageTargetArFilterJsonModel>(setting);
  if (!_iconCellRef) co_return;

  std::vector<Ref<ImageTargetArFilterJsonModel>> ordered;
  for (const auto& [id, filter] : filters) ordered.push_back(filter);
  // Top of the map first; a stable sort keeps the configured order of icons on one line.
  std::ranges::stable_sort(ordered,
                           [](const auto& a, const auto& b) { return MapY(*a) > MapY(*b); });

  // The size is cast before the subtraction, so an empty list gives -1 and the loop does not run.
  // Three filters give 2, with indices 0 to 2.
  const int last = static_cast<int>(ordered.size()) - 1;
  const Ref<SceneObject> parent = _iconCellRef->Parent();
  for (int i = 0; i <= last; ++i) {
    const Ref<SceneObject> created = _diContainer->Instantiate(*_iconCellRef, parent);
    const Ref<MapIconCellController> icon = created->GetComponent<MapIconCellController>();
    if (!icon) {
      // The copy is removed before the throw so that no unmanaged object stays under the map.
      // Icons made earlier remain in the list, where OnClose finds them.
      created->Destroy();
      throw InvalidDataError("The map's icon template has no MapIconCellController.");
    }
    const bool isHighlighted =
        HasHighlight() && ordered[i]->Id.value_or("") == _highlightArFilterId;
    // The icon receives two flags: whether it is the highlighted one, and whether the map
    // highlights anything at all. With lens B highlighted among A, B and C, B gets true and true,
    // while A and C get false and true; on a plain map each gets false and false.
    icon->Init(ordered[i], isHighlighted, HasHighlight(), i, last);
    _mapIconCellControllerList.push_back(icon);
    created->SetActive(true);
  }
}

Task<> FilterLocationMapUIPanelV2::OnClose() {
  if (_uiPanelAnimationController) {
    // Awaited first, so the icons stay in place while the panel animates out.
    co_await _uiPanelAnimationController->CloseForGood();
    _uiPanelAnimationController->OnOpenCompleted.Clear();
  }
  for (const auto& icon : _mapIconCellControllerList) {
    if (!icon) continue;
    // The icon's tweens are stopped before the object they move is destroyed.
    icon->OnClose();
    icon->Owner().Destroy();
  }
  _mapIconCellControllerList.clear();
  co_await UIPanel::OnClose();
}

}  // namespace miravo
