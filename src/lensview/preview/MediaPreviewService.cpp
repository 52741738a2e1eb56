/*
 * Reacts to the capture services along two separate paths. A stopped recording or a taken photo
 * leads to the preview page: the lens view must still be stacked, the tracking state and the
 * page's parameters are set, then the panel is shown. A finished video file leads to the gallery,
 * with or without that page. The outcome of the last save stays in _videoSaveResult, so the page
 * can read it whichever path ends first.
 */
#include "lensview/preview/MediaPreviewService.h"

#include <algorithm>

#include "ar/state/IArStatusManager.h"
#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "gameplay/collectible/ICollectibleNativeService.h"
#include "gameplay/collectible/ICollectibleService.h"
#include "gameplay/flags/IFeatureFlagService.h"
#include "lensview/capture/IScreenShotService.h"
#include "lensview/capture/IVideoRecordService.h"
#include "lensview/preview/PreviewFileNames.h"
#include "platform/core/base/Log.h"
#include "shell/sound/SoundManager.h"
#include "ui/framework/IUIManager.h"

namespace miravo {
namespace {

constexpr std::string_view kCollectibleFeature = "Collectible";
constexpr std::string_view kBadge = "badge";

}  // namespace

MediaPreviewService::MediaPreviewService(
    Ref<UIStateService> uiStateService, Ref<IUIManager> uiManager,
    Ref<IVideoRecordService> videoRecordService, Ref<IConfigLoader> configLoader,
    Ref<IScreenShotService> screenShotService, Ref<IArStatusManager> arStatusManager,
    Ref<IFeatureFlagService> featureFlagService,
    Ref<ICollectibleNativeService> collectibleNativeService,
    Ref<ICollectibleService> collectibleService, Ref<SoundManager> soundManager,
    Ref<IMobileGalleryService> galleryService)
    : _uiStateService(std::move(uiStateService)),
      _uiManager(std::move(uiManager)),
      _videoRecordService(std::move(videoRecordService)),
      _configLoader(std::move(configLoader)),
      _screenShotService(std::move(screenShotService)),
      _arStatusManager(std::move(arStatusManager)),
      _featureFlagService(std::move(featureFlagService)),
      _collectibleNativeService(std::move(collectibleNativeService)),
      _collectibleService(std::move(collectibleService)),
      _soundManager(std::move(soundManager)),
      _galleryService(std::move(galleryService)) {}

// The settings load in the background after the subscriptions, so a capture can arrive before they
// are there; PrepareFor then throws.
void MediaPreviewService::Initialize() {
  _videoRecordService->OnStopRecording.Add(this, &MediaPreviewService::StartPreviewVideoAsync);
  _screenShotService->OnScreenshotTaken.Add(this, &MediaPreviewService::StartPreviewPhotoAsync);
  // Clears the outcome of the recording before, which the next page would otherwise show as its
  // own.
  _videoRecordService->OnStartRecording.Add(this, &MediaPreviewService::ForgetVideoSave);
  _videoRecordService->OnSaveRecordingComplete.Add(this, &MediaPreviewService::StoreVideoToGallery);
  _videoRecordService->OnRecordingFailed.Add(this, &MediaPreviewService::OnRecordingFailed);
  _galleryService->OnSaveVideoComplete().Add(this, &MediaPreviewService::OnVideoSaved);
  SetUp().Forget();
}

// Each subscription made in Initialize has its removal here; the two lists must change together.
void MediaPreviewService::Dispose() {
  _videoRecordService->OnStopRecording.Remove(this, &MediaPreviewService::StartPreviewVideoAsync);
  _screenShotService->OnScreenshotTaken.Remove(this, &MediaPreviewService::StartPreviewPhotoAsync);
  _videoRecordService->OnStartRecording.Remove(this, &MediaPreviewService::ForgetVideoSave);
  _videoRecordService->OnSaveRecordingComplete.Remove(this,
                                                      &MediaPreviewService::StoreVideoToGallery);
  _videoRecordService->OnRecordingFailed.Remove(this, &MediaPreviewService::OnRecordingFailed);
  _galleryService->OnSaveVideoComplete().Remove(this, &MediaPreviewService::OnVideoSaved);
}

Task<> MediaPreviewService::SetUp() {
  _settings = co_await _configLoader->GetAsync<LensViewSettingDataModel>(false);
}

// Must run before ShowPanel, because the page copies these parameters as it opens.
void MediaPreviewService::PrepareFor(MediaPreviewParam::MediaType mediaType) {
  _arStatusManager->ReportTrackingStateChange(ArTrackingState::LoadingPreview);
  // Settings that never loaded leave the preview unopened, with the error in its task.
  if (!_settings) throw InvalidOperationError("The lens-view settings have not loaded.");
  _uiStateService->MediaPreviewParam = {.lensOrientation = _settings->LensOrientation,
                                        .mediaType = mediaType};
}

bool MediaPreviewService::IsLensViewOpen() const {
  if (_uiManager->IsStacked(UiPanelType::LENS_VIEW_PAGE)) return true;
  Log::Info("[MediaPreviewService] The lens view has closed: no preview.");
  return false;
}

// The lens view is checked first, so that a capture that comes too late leaves the tracking state
// and the page's parameters as they were.
Task<> MediaPreviewService::StartPreviewPhoto() {
  if (!IsLensViewOpen()) co_return;
  PrepareFor(MediaPreviewParam::MediaType::IMAGE);
  co_await _uiManager->ShowPanel(UiPanelType::LENS_VIEW_MEDIA_PREVIEW_PAGE);
  _soundManager->Mute(true);
  if (_featureFlagService->IsFeatureEnabled(kCollectibleFeature)) PostCollectible();
}

Task<> MediaPreviewService::StartPreviewVideo() {
  if (!IsLensViewOpen()) co_return;
  PrepareFor(MediaPreviewParam::MediaType::VIDEO);
  // Not awaited, so the sound is muted without waiting for the page to finish opening; the photo
  // path does wait for it.
  ShowVideoPreview().Forget();
  _soundManager->Mute(true);
  co_return;
}

Task<> MediaPreviewService::ShowVideoPreview() {
  co_await _uiManager->ShowPanel(UiPanelType::LENS_VIEW_MEDIA_PREVIEW_PAGE);
  if (_featureFlagService->IsFeatureEnabled(kCollectibleFeature)) PostCollectible();
}

// Goes from the selected filter to its collectible definition, then looks for that name among the
// collectibles. A filter without a definition ends quietly, while a definition whose name is not
// in the list is logged. An item already marked as collected is not posted again.
void MediaPreviewService::PostCollectible() {
  const std::string& filterId = _arStatusManager->CurrentStatus()->SelectedFilterId;
  const auto definition = _collectibleService->GetCollectibleItemByFilterId(filterId);
  if (!definition) return;
  const std::string name = definition->Name.value_or("");
  const auto& collectibles = _collectibleService->GetCollectibles();
  const auto found = std::ranges::find(collectibles, name, &CollectibleItem::Name);
  if (found == collectibles.end()) {
    Log::Error("No collectible with name " + name + " found");
    return;
  }
  if (!found->IsCollected) {
    _collectibleNativeService->PostCollectiblesRequest(found->Name, std::string(kBadge)).Forget();
  }
}

void MediaPreviewService::InvokeOnPreviewStarted() {
  _arStatusManager->ReportTrackingStateChange(ArTrackingState::Preview);
  OnPreviewStarted.Raise();
}

// The path is copied before the wait, since a new recording could change it while the settings
// load. SaveVideo's outcome is not read here: it arrives through OnSaveVideoComplete, which both
// OnVideoSaved and an open preview page listen to.
Task<> MediaPreviewService::StoreVideo() {
  const std::string path = _videoRecordService->MediaPath();
  const auto general = co_await _configLoader->GetAsync<AppGeneralSettingModel>(false);
  _galleryService->SaveVideo(path, general->AlbumName.value_or(""), NewVideoFileName());
}

// Kept for a page that opens after the gallery's answer; its PreviewVideo shows it as a toast.
void MediaPreviewService::OnVideoSaved(const MediaSaveParam& result) { _videoSaveResult = result; }

}  // namespace miravo
