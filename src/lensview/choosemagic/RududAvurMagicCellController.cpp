/*
 * Drives one magic card, which shows a still image and, while its magic is selected, a preview
 * video if it has one. Init finds the card's parts, starts loading the still image and subscribes
 * to the button and to selection changes. Selection changes and re-enabling all lead to
 * TogglePreviewMedia, which waits for Setup and then compares the card's id with the current
 * selection. _isSetUp and _isClosed are the two flags that end that wait.
 */
#include "lensview/choosemagic/RududAvurMagicCellController.h"

#include "ar/state/IArStatusManager.h"
#include "ar/state/ISystemStateManager.h"
#include "content/bundles/IAssetLoader.h"
#include "content/config/StoryBookConfig.h"
#include "content/update/ContentFiles.h"
#include "lensview/areacarousel/IFilterController.h"
#include "platform/core/loop/Waits.h"
#include "platform/media/video/VideoPlayer.h"
#include "platform/render/pictures/Sprite.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/graphics/Image.h"

namespace miravo {

void RududAvurMagicCellController::Inject(const Injector& inject) {
  inject(_assetLoader, _storyBookConfig, _arStatusManager, _systemStateManager);
}

// Each part is looked up by path and may be absent; its member then stays empty and later uses
// check for that.
void RududAvurMagicCellController::Init(const std::string& filterId,
                                        Ref<RududAvurArFilterData> arFilterData,
                                        Ref<IFilterController> filterController) {
  _filterId = filterId;
  _model = arFilterData;
  _controller = std::move(filterController);
  const auto find = [this](std::string_view path) { return Owner().Find(path); };
  if (const auto image = find(PreviewImagePath)) _previewImage = image->GetComponent<Image>();
  _previewVideoGpRt = find(PreviewVideoGroupPath);
  if (const auto video = find(PreviewVideoPath)) _previewVideo = video->GetComponent<VideoPlayer>();
  if (const auto container = find(ContainerPath)) _chooseBtn = container->GetComponent<Button>();
  Setup().Forget();
  if (_chooseBtn) _chooseBtn->OnClick.Add(this, &RududAvurMagicCellController::ChangeFilter);
  _arStatusManager->OnSelectedFilterChanged.Add(
      this, &RududAvurMagicCellController::OnSelectedFilterChanged);
  TogglePreviewMedia().Forget();
  // Until this is set OnEnable does nothing, so enabling the object before Init is harmless to the
  // members it has not filled yet.
  _isInitialized = true;
}

// The still image is put in place before _isSetUp is set, so a waiting toggle acts afterwards and
// its choice is not overwritten. If the load throws, the flag stays false and the toggles wait
// until the card is closed.
Task<> RududAvurMagicCellController::Setup() {
  const auto sprite =
      co_await _assetLoader->LoadAsset<Sprite>(_model->GetPreviewImagePath().value_or(""));
  if (_previewImage) _previewImage->SetSprite(sprite);
  _hasVideo = !_model->GetPreviewVideoPath().value_or("").empty();
  if (_previewVideoGpRt) _previewVideoGpRt->SetActive(false);
  if (_previewImage) _previewImage->Owner().SetActive(true);
  _isSetUp = true;
}

void RududAvurMagicCellController::OnClose() {
  // Releases any toggle still waiting, which then returns without touching the card.
  _isClosed = true;
  if (_chooseBtn) _chooseBtn->OnClick.Clear();
  _arStatusManager->OnSelectedFilterChanged.Remove(
      this, &RududAvurMagicCellController::OnSelectedFilterChanged);
}

// A toggle that comes while the carousel is hidden returns at once, so the card catches up with
// the selection when it is enabled.
void RududAvurMagicCellController::OnEnable() {
  if (_isInitialized) TogglePreviewMedia().Forget();
}

// The callback is for a tap on the card already selected; RududAvurChooseMagicController does not
// call it when the tap only changes the selection.
void RududAvurMagicCellController::ChangeFilter() {
  _controller->ChooseFilter(_filterId, {this, &RududAvurMagicCellController::UpdateRunTimeFilter});
}

void RududAvurMagicCellController::UpdateRunTimeFilter() {
  _systemStateManager->ReportSystemStateChange(SystemState::Active);
}

// The ids are ignored because the toggle reads the current status itself; the card losing the
// selection and the one gaining it both go through it.
void RududAvurMagicCellController::OnSelectedFilterChanged(const std::string& /*newFilterId*/,
                                                           const std::string& /*prevFilterId*/) {
  TogglePreviewMedia().Forget();
}

bool RududAvurMagicCellController::IsShowingVideo() const {
  return _previewVideoGpRt && _previewVideoGpRt->IsActiveSelf();
}

Task<> RududAvurMagicCellController::TogglePreviewMedia() {
  if (!_controller || !_controller->gameObject()->IsActiveInHierarchy()) co_return;
  // Until the still image is in place the card cannot tell whether there is a video. A card
  // without one goes no further, and closing the card ends the wait.
  co_await WaitUntil([this] { return _isSetUp || _isClosed; });
  if (_isClosed || !_hasVideo) co_return;
  // Read after the wait, so toggles that piled up during loading all act on the latest selection.
  if (_arStatusManager->CurrentStatus()->SelectedFilterId == _filterId) {
    if (_previewVideoGpRt) _previewVideoGpRt->SetActive(true);
    if (_previewImage) _previewImage->Owner().SetActive(false);
    if (!_previewVideo) co_return;
    // Media still open from an earlier selection is played again without being reopened.
    if (_previewVideo->IsMediaOpen()) {
      _previewVideo->Play();
    } else {
      // _hasVideo is true only for a non-empty path, so the optional holds a value here. The path
      // is appended to the world's download folder with no separator added between them.
      const std::string& path = *_model->GetPreviewVideoPath();
      CheckContentPath(path, "the preview video");
      _previewVideo->OpenMedia(
          DownloadFolderOf(_storyBookConfig->ArWorldName().value_or("")) + path, AutoPlay::Yes);
    }
  } else {
    if (_previewVideoGpRt) _previewVideoGpRt->SetActive(false);
    if (_previewImage) _previewImage->Owner().SetActive(true);
    if (_previewVideo) _previewVideo->Stop();
  }
}

}  // namespace miravo
