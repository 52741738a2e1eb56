/*
 * Runs one carousel cell: its icon, its tap and the width of its border. A tap goes to the filter
 * controller together with `FireCenterAction`, which the controller may call to start a capture or
 * toggle the half panel. Four events of the AR status lead to `ChangeBorderSize`, which works the
 * width out again from the current state. `InitCell` has to run first, since it sets the id and
 * the data that the rest relies on.
 */
#include "lensview/areacarousel/AreaFilterCell.h"

#include "ar/direction/IEffectDirectionProvider.h"
#include "ar/state/IArStatusManager.h"
#include "content/bundles/IAssetLoader.h"
#include "lensview/areacarousel/IFilterController.h"
#include "lensview/capture/IScreenShotService.h"
#include "lensview/capture/IVideoRecordService.h"
#include "lensview/signals/IUiSignalBus.h"
#include "lensview/signals/LensViewStateHandler.h"
#include "platform/render/pictures/Sprite.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/graphics/RoundedImage.h"

namespace miravo {

void AreaFilterCell::Inject(const Injector& inject) {
  inject(_assetLoader, _uiSignalBus, _lensViewStateHandler, _screenShotService, _videoRecordService,
         _arStatusManager, _effectDirectionProvider);
}

void AreaFilterCell::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("_scanningMinBorderSize", _scanningMinBorderSize);
  fields("_scanningMaxBorderSize", _scanningMaxBorderSize);
  fields("_trackingBorderSize", _trackingBorderSize);
}

// The button, image and border may each be missing and are checked where used. The filter data
// must be there, because `LoadImage` reads it without a check.
void AreaFilterCell::InitCell(const std::string& filterId, Ref<RududAvurArFilterData> arFilterData,
                              Ref<IFilterController> filterController) {
  _filterId = filterId;
  _data = std::move(arFilterData);
  _filterController = std::move(filterController);
  _button = Owner().GetComponent<Button>();
  _image = Owner().GetComponent<Image>();
  // The search includes inactive children, so a border that is hidden at this moment is found too.
  _borderImage = Owner().GetComponentInChildren<RoundedImage>(Inactive::Included);
  LoadImage().Forget();
  // The cell starts at the narrow width whatever is selected; a later `ChangeBorderSize` widens
  // it.
  if (_borderImage) _borderImage->SetBorderWidth(_scanningMinBorderSize);
  if (_button) {
    _button->OnClick.Add(this, [this] {
      if (_filterController) {
        // The action is passed along, not run here, so the controller decides whether this tap
        // only selects the magic or also acts on it.
        _filterController->ChooseFilter(_filterId, {this, &AreaFilterCell::FireCenterAction});
      }
    });
  }
  _arStatusManager->OnSelectedFilterChanged.Add(this, &AreaFilterCell::OnSelectedFilterChanged);
  _arStatusManager->OnEffectStateChanged.Add(this, &AreaFilterCell::OnEffectStateChanged);
  _arStatusManager->OnTrackingStateChanged.Add(this, &AreaFilterCell::OnTrackingStateChanged);
  _arStatusManager->OnEffectDirectionChanged.Add(this, &AreaFilterCell::OnEffectDirectionChanged);
}

void AreaFilterCell::CloseCell(bool unsubscribe) {
  // `Clear` drops all listeners of the button, not just the one added in `InitCell`.
  if (_button) _button->OnClick.Clear();
  // With false, the status handlers stay subscribed and the border goes on following the status.
  if (!unsubscribe) return;
  _arStatusManager->OnSelectedFilterChanged.Remove(this, &AreaFilterCell::OnSelectedFilterChanged);
  _arStatusManager->OnEffectStateChanged.Remove(this, &AreaFilterCell::OnEffectStateChanged);
  _arStatusManager->OnTrackingStateChanged.Remove(this, &AreaFilterCell::OnTrackingStateChanged);
  _arStatusManager->OnEffectDirectionChanged.Remove(this,
                                                    &AreaFilterCell::OnEffectDirectionChanged);
}

// `InitCell` does not wait for this, so the cell can be on screen before its icon arrives.
Task<> AreaFilterCell::LoadImage() {
  const auto sprite = co_await _assetLoader->LoadAsset<Sprite>(_data->IconImagePath.value_or(""));
  if (_image) _image->SetSprite(sprite);
}

bool AreaFilterCell::IsEffectForward() const {
  return _effectDirectionProvider->GetEffectDirection() == SignageDirection::Forward;
}

void AreaFilterCell::FireCenterAction() {
  if (CanTakePhoto()) {
    FireCameraOperation();
    // Without this return a capture would also toggle the half panel.
    return;
  }
  _uiSignalBus->FireOnToggleHalfPanelSignal();
  ChangeBorderSize();
}

void AreaFilterCell::FireCameraOperation() {
  switch (_lensViewStateHandler->SelectedCameraOperationType) {
    case CameraOperationType::RECORD_VIDEO:
      // Recording starts as a task that nobody waits for here, so the tap handler returns at once.
      _videoRecordService->StartRecording().Forget();
      break;
    case CameraOperationType::TAKE_PHOTO:
      _screenShotService->StartTakeScreenShot();
      break;
  }
}

void AreaFilterCell::ChangeBorderSize() {
  ChangeBorderSize(_arStatusManager->CurrentStatus()->SelectedFilterId);
}

void AreaFilterCell::ChangeBorderSize(const std::string& filterId) {
  if (!_borderImage) return;
  // For cell "a": with "b" selected the width is the scanning minimum; with "a" selected it is the
  // tracking size while the tracking border shows, and the scanning maximum otherwise.
  const float width = filterId != _filterId       ? _scanningMinBorderSize
                      : IsShowingTrackingBorder() ? _trackingBorderSize
                                                  : _scanningMaxBorderSize;
  _borderImage->SetBorderWidth(width);
}

void AreaFilterCell::OnSelectedFilterChanged(const std::string& newFilterId,
                                             const std::string& /*prevFilterId*/) {
  // Takes the id from the event, so the width does not depend on whether the status already holds
  // the new selection.
  ChangeBorderSize(newFilterId);
}

// The states passed in are ignored: the selected id comes from the status, so an unselected cell
// simply keeps its narrow border.
void AreaFilterCell::OnEffectStateChanged(ArEffectState /*newState*/, ArEffectState /*prevState*/) {
  ChangeBorderSize();
}

void AreaFilterCell::OnTrackingStateChanged(ArTrackingState /*newState*/,
                                            ArTrackingState /*prevState*/) {
  ChangeBorderSize();
}

void AreaFilterCell::OnEffectDirectionChanged(SignageDirection /*newDirection*/,
                                              SignageDirection /*prevDirection*/) {
  // The direction can matter to `IsShowingTrackingBorder`, so the width is worked out again here
  // too.
  ChangeBorderSize();
}

}  // namespace miravo
