/*
 * Ties one carousel cell to its lens: Init stores the model, starts the icon load and hangs two
 * listeners on the same button. Both listeners compare the cell's lens id with the selected id in
 * the AR status, so a tap either moves the carousel or works the shutter. Init has to run first,
 * as the loading and both listeners read the model it stores.
 */
#include "lensview/carousel/FilterCellController.h"

#include "ar/imagetarget/ImageTargetArService.h"
#include "ar/state/IArStatusManager.h"
#include "content/bundles/IAssetLoader.h"
#include "content/config/ArConfigModels.h"
#include "lensview/capture/IScreenShotService.h"
#include "lensview/capture/IVideoRecordService.h"
#include "lensview/carousel/FilterController.h"
#include "lensview/signals/CameraStateHandler.h"
#include "platform/render/pictures/Sprite.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/graphics/Image.h"

namespace miravo {

void FilterCellController::Inject(const Injector& inject) {
  inject(_assetLoader, _cameraStateHandler, _screenShotService, _videoRecordService,
         _imageTargetArService, _arStatusManager);
}

void FilterCellController::Init(Ref<ImageTargetArFilterJsonModel> model,
                                Ref<FilterController> filterController) {
  _model = std::move(model);
  _filterController = std::move(filterController);
  _button = Owner().GetComponent<Button>();
  _image = Owner().GetComponent<Image>();
  LoadImage().Forget();
  if (!_button) return;
  // Both listeners run on a tap. With lens "b" selected, a tap on the cell of "a" moves the
  // carousel in the first, and the second stops at its id check as long as the selection has not
  // changed in between.
  _button->OnClick.Add(this, &FilterCellController::SelectFilter);
  _button->OnClick.Add(this, &FilterCellController::FireCameraCircle);
}

void FilterCellController::OnClose() {
  if (_button) _button->OnClick.Clear();
}

Task<> FilterCellController::LoadImage() {
  const auto sprite = co_await _assetLoader->LoadAsset<Sprite>(_model->IconImagePath.value_or(""));
  if (_image) _image->SetSprite(sprite);
}

void FilterCellController::SelectFilter() {
  // value_or returns a new string; binding it to a const reference keeps it alive until the end of
  // the function.
  const std::string& id = _model->Id.value_or("");
  if (_arStatusManager->CurrentStatus()->SelectedFilterId != id && _filterController) {
    _filterController->SnapToFilterButton(id);
  }
}

void FilterCellController::FireCameraCircle() {
  const ArStatusData& status = *_arStatusManager->CurrentStatus();
  if (status.SelectedFilterId != _model->Id.value_or("")) return;
  if (status.TrackingState != ArTrackingState::Tracked) return;
  if (_imageTargetArService->FramingError() != ImageTargetViewingError::None) return;
  // Any mode other than RECORD_VIDEO takes a photo.
  if (_cameraStateHandler->SelectedCameraOperationType == CameraOperationType::RECORD_VIDEO) {
    _videoRecordService->StartRecording().Forget();
  } else {
    _screenShotService->StartTakeScreenShot();
  }
}

}  // namespace miravo
