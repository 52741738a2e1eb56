/*
 * Sets up one map icon and animates it in two stages. Init stores the flags and indices, binds the
 * child objects and starts a task that loads the sprite, places the icon and scales it up from
 * nothing. When that tween completes, SetupGroupDisplay shows or hides the ring and, on a map with
 * a highlight, starts a second scale tween. The indices only affect the delays of the two stages.
 */
#include "lensview/map/MapIconCellController.h"

#include "content/bundles/IAssetLoader.h"
#include "platform/motion/tweens/Tween.h"
#include "platform/widgets/graphics/Image.h"
#include "platform/widgets/layout/RectTransform.h"

namespace miravo {
namespace {

template <class T>
Ref<T> ChildComponent(SceneObject& owner, std::string_view path) {
  // A missing child gives null instead of failing, so users of the bound fields check them first.
  const Ref<SceneObject> child = owner.Find(path);
  return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace

void MapIconCellController::Inject(const Injector& inject) { inject(_assetLoader); }

void MapIconCellController::Fields(FieldList& fields) {
  fields("_popupDelay", _popupDelay);
  fields("_popupDuration", _popupDuration);
  fields("_popupEase", _popupEase);
  fields("_highlightScale", _highlightScale);
  fields("_nonHighlightScale", _nonHighlightScale);
  fields("_highlightDuration", _highlightDuration);
  fields("_highlightEase", _highlightEase);
}

void MapIconCellController::Init(Ref<ImageTargetArFilterJsonModel> model, bool isHighlightedCell,
                                 bool isHighlightedModel, int index, int totalIndex) {
  _model = std::move(model);
  _isHighlightedCell = isHighlightedCell;
  _isHighlightedModel = isHighlightedModel;
  _index = index;
  _totalIndex = totalIndex;
  BindUi();
  Setup().Forget();
}

void MapIconCellController::BindUi() {
  _rectTransform = Owner().GetComponent<RectTransform>();
  _iconImage = ChildComponent<Image>(Owner(), "lensIcon");
  _highlightedRect = ChildComponent<RectTransform>(Owner(), "highlightRingGroup");
  _completeRect = ChildComponent<RectTransform>(Owner(), "completeGroup");
  _completeCheckboxRect = ChildComponent<RectTransform>(Owner(), "completeGroup/Checkbox");
}

Task<> MapIconCellController::Setup() {
  // Without map detail, a default-built one supplies the icon path and position.
  const MapDetailJsonModel detail = _model->MapDetail.value_or(MapDetailJsonModel());
  // Everything below waits for the sprite, so the pop-in delay starts counting only once it has
  // loaded.
  const Ref<Sprite> icon = co_await _assetLoader->LoadAsset<Sprite>(detail.IconPath.value_or(""));
  if (_iconImage) _iconImage->SetSprite(icon);
  if (_rectTransform) _rectTransform->SetAnchoredPosition(detail.MapPosition);

  // The checkbox sits inside the complete group, so it is switched off separately and stays hidden
  // even when the group is shown.
  SetShown(_completeCheckboxRect, false);
  SetShown(_completeRect, !_isHighlightedModel);

  Transform& transform = Owner().GetTransform();
  transform.SetLocalScale(Vec3(0));
  // Later icons start later: with the default values, index 3 waits 0.24 seconds and reaches full
  // size at 0.54.
  Tween::Scale(transform, Vec3(1),
               {.duration = _popupDuration,
                .ease = _popupEase,
                .delay = _popupDelay * static_cast<float>(_index)})
      .OnComplete(this, &MapIconCellController::SetupGroupDisplay);
}

void MapIconCellController::SetupGroupDisplay() {
  SetShown(_highlightedRect, _isHighlightedCell && _isHighlightedModel);
  if (!_isHighlightedModel) return;
  const float scale = _isHighlightedCell ? _highlightScale : _nonHighlightScale;
  // The delay runs opposite to the pop-in's, so icons that began together change size together.
  // With the defaults and a last index of 4, icon 1 finishes popping in at 0.38 and waits 0.24,
  // while icon 4 finishes at 0.62 and waits 0; both start at 0.62.
  Tween::Scale(Owner().GetTransform(), Vec3(scale, scale, scale),
               {.duration = _highlightDuration,
                .ease = _highlightEase,
                .delay = _popupDelay * static_cast<float>(_totalIndex - _index)});
}

void MapIconCellController::OnClose() {
  Tween::KillAll(Owner());
  if (_completeCheckboxRect) Tween::KillAll(_completeCheckboxRect->Owner());
}

void MapIconCellController::SetShown(const Ref<RectTransform>& rect, bool isShown) const {
  if (rect) rect->Owner().SetActive(isShown);
}

}  // namespace miravo
