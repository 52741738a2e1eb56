/*
 * Runs the page that follows a capture. OnOpen copies what was captured, SetUp loads the settings
 * and picks the portrait or landscape widgets, WireEvents subscribes to the services, and only
 * then does StartPreview show the photo or the video. The recording may be whole, failed or saved
 * before or after the page listens, so the state is read once on opening and the events cover what
 * follows. _currentUiReference is null until SetUp has chosen a layout.
 */
#include "lensview/preview/LensViewMediaPreviewUIPanelV2.h"

#include <filesystem>

#include "ar/state/IArStatusManager.h"
#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "gameplay/collectible/ICollectibleNativeService.h"
#include "gameplay/flags/IFeatureFlagService.h"
#include "hostbridge/login/ILogInNativeService.h"
#include "hostbridge/login/LoginResponseDTO.h"
#include "lensview/capture/IScreenShotService.h"
#include "lensview/capture/IVideoRecordService.h"
#include "lensview/preview/MediaPreviewService.h"
#include "lensview/preview/PreviewFileNames.h"
#include "platform/core/loop/Waits.h"
#include "platform/media/video/VideoPlayer.h"
#include "platform/widgets/graphics/RawImage.h"
#include "platform/widgets/layout/AspectRatioFitter.h"
#include "platform/widgets/layout/RectTransform.h"
#include "shell/lifecycle/AppLifeCycleManager.h"
#include "ui/error/LoginErrorPanels.h"
#include "ui/framework/IUIManager.h"

namespace miravo {
namespace {

constexpr std::string_view kName = "LensViewMediaPreviewUIPanelV2: ";
constexpr std::string_view kCollectibleFeature = "Collectible";

template <class T>
void SetShown(const Ref<T>& widget, bool isShown) {
  if (widget) widget->Owner().SetActive(isShown);
}

}  // namespace

void LensViewMediaPreviewUIPanelV2::Inject(const Injector& inject) {
  UIPanel::Inject(inject);
  inject(_galleryService, _shareService, _screenShotService, _videoRecordService, _configLoader,
         _uiStateService, _mediaPreviewService, _arStatusManager, _collectibleNativeService,
         _logInNativeService, _featureFlagService);
}

void LensViewMediaPreviewUIPanelV2::Fields(FieldList& fields) {
  UIPanel::Fields(fields);
  fields("portraitUiReference", portraitUiReference);
  fields("landscapeUiReference", landscapeUiReference);
}

// The login listener and the copy of the parameters come before the first wait: a later capture
// can rewrite the shared state while the settings load, and this page must keep its own.
Task<> LensViewMediaPreviewUIPanelV2::OnOpen() {
  _logInNativeService->OnLoginResultResponse().Add(
      this, &LensViewMediaPreviewUIPanelV2::LoginSuccessHandler);
  _mediaPreviewParam = _uiStateService->MediaPreviewParam;
  co_await SetUp();
  WireEvents();
  StartPreview().Forget();
  co_await UIPanel::OnOpen();
}

Task<> LensViewMediaPreviewUIPanelV2::SetUp() {
  if (!_appGeneralSettingModel) {
    _appGeneralSettingModel = co_await _configLoader->GetAsync<AppGeneralSettingModel>(false);
  }
  for (MediaPreviewUiReference* holder : {&portraitUiReference, &landscapeUiReference}) {
    SetShown(holder->rootRt, false);
    SetShown(holder->previewImage, false);
    SetShown(holder->previewVideoParentRt, false);
    SetShown(holder->previewButtonGroupRt, false);
    SetShown(holder->toastMessageGroup, false);
    SetShown(holder->savedToAlbumToastRt, false);
    SetShown(holder->notAllowAlbumAccessToastRt, false);
    // The player's own object stays on; PreviewPhoto and PreviewVideo switch previewVideoParentRt
    // instead.
    SetShown(holder->previewMediaPlayer, true);
  }
  _currentUiReference = _mediaPreviewParam.lensOrientation == LensOrientationType::Landscape
                            ? &landscapeUiReference
                            : &portraitUiReference;
  SetShown(_currentUiReference->rootRt, true);
  // OnRetryClicked asks for a feature flag, so the buttons are wired only once the flags have
  // loaded.
  co_await WaitUntil([this] { return _featureFlagService->IsLoaded(); });
}

void LensViewMediaPreviewUIPanelV2::WireEvents() {
  if (_currentUiReference->retakeBtn) _currentUiReference->retakeBtn->SetInteractable(true);
  AddButtonOnClickListener(_currentUiReference->retakeBtn, [this] { OnRetryClicked().Forget(); });
  _galleryService->OnSaveImageComplete().Add(this, &LensViewMediaPreviewUIPanelV2::ToastMessage);
  _galleryService->OnSaveVideoComplete().Add(this, &LensViewMediaPreviewUIPanelV2::ToastMessage);
  _videoRecordService->OnSaveRecordingComplete.Add(
      this, &LensViewMediaPreviewUIPanelV2::OpenVideoWhenComplete);
  _videoRecordService->OnRecordingFailed.Add(this,
                                             &LensViewMediaPreviewUIPanelV2::OnRecordingFailed);
  _shareService->OnShareVideoComplete().Add(this,
                                            &LensViewMediaPreviewUIPanelV2::OnShareVideoComplete);
}

// Takes back the service subscriptions of WireEvents and the login one that OnOpen made earlier.
// An event added in either place needs its removal here, or it would call a page that has closed.
void LensViewMediaPreviewUIPanelV2::UnwireEvents() {
  _logInNativeService->OnLoginResultResponse().Remove(
      this, &LensViewMediaPreviewUIPanelV2::LoginSuccessHandler);
  _galleryService->OnSaveImageComplete().Remove(this, &LensViewMediaPreviewUIPanelV2::ToastMessage);
  _galleryService->OnSaveVideoComplete().Remove(this, &LensViewMediaPreviewUIPanelV2::ToastMessage);
  _videoRecordService->OnSaveRecordingComplete.Remove(
      this, &LensViewMediaPreviewUIPanelV2::OpenVideoWhenComplete);
  _videoRecordService->OnRecordingFailed.Remove(this,
                                                &LensViewMediaPreviewUIPanelV2::OnRecordingFailed);
  _shareService->OnShareVideoComplete().Remove(
      this, &LensViewMediaPreviewUIPanelV2::OnShareVideoComplete);
}

// Unsubscribing comes first, so that no late event reaches the player or the widgets while they
// are being cleared. The layout is checked in case the page closes before SetUp has chosen one.
Task<> LensViewMediaPreviewUIPanelV2::OnClose() {
  UnwireEvents();
  _mediaPreviewService->EndVideoPreview();
  if (const auto& player =
          _currentUiReference ? _currentUiReference->previewMediaPlayer : nullptr) {
    player->Stop();
    player->CloseMedia();
  }
  // The photo is released once no page shows it.
  if (_currentUiReference && _currentUiReference->previewImage) {
    _currentUiReference->previewImage->SetTexture(nullptr);
  }
  co_await UIPanel::OnClose();
}

Task<> LensViewMediaPreviewUIPanelV2::StartPreview() {
  if (_mediaPreviewParam.mediaType == MediaPreviewParam::MediaType::IMAGE) {
    PreviewPhoto();
  } else {
    PreviewVideo();
  }
  co_return;
}

// Saves the photo at once, without waiting for the visitor; the gallery's answer comes back
// through ToastMessage. It needs the settings that SetUp loaded, and passes an album name that is
// not set as an empty one.
void LensViewMediaPreviewUIPanelV2::PreviewPhoto() {
  const Ref<Texture> photo = _screenShotService->ScreenShot();
  _galleryService->SaveImage(photo, _appGeneralSettingModel->AlbumName.value_or(""),
                             NewPhotoFileName());
  MediaPreviewUiReference& ui = *_currentUiReference;
  SetShown(ui.captureFlashRt, true);
  // The handler holds its own reference, so the photo shared is the one on the page, even if the
  // screenshot service has a newer one by then.
  AddButtonOnClickListener(ui.shareBtn,
                           [this, photo] { _shareService->ShareImage(photo, "image"); });
  if (ui.previewImage) {
    ui.previewImage->SetTexture(photo);
    // The photo keeps its own proportions in the stage, as the playing video does.
    if (const auto fitter = ui.previewImage->Owner().GetComponent<AspectRatioFitter>();
        fitter && photo && photo->Height() > 0) {
      // A photo of 1080 by 1920 gives 0.5625; the height check above prevents a division by zero.
      fitter->SetAspectRatio(static_cast<float>(photo->Width()) /
                             static_cast<float>(photo->Height()));
    }
  }
  SetShown(ui.previewImage, true);
  SetShown(ui.previewButtonGroupRt, true);
  SetShown(ui.toastMessageGroup, true);
  SetShown(ui.previewVideoParentRt, false);
  _mediaPreviewService->InvokeOnPreviewStarted();
}

void LensViewMediaPreviewUIPanelV2::PreviewVideo() {
  MediaPreviewUiReference& ui = *_currentUiReference;
  AddButtonOnClickListener(ui.shareBtn, [this] {
    if (_currentUiReference->previewMediaPlayer) _currentUiReference->previewMediaPlayer->Pause();
    _shareService->ShareVideo(_videoRecordService->MediaPath(), "video");
  });
  SetShown(ui.previewImage, false);
  SetShown(ui.previewVideoParentRt, true);
  SetShown(ui.previewButtonGroupRt, true);
  SetShown(ui.toastMessageGroup, true);
  // A save that ended before the page listened is still told.
  if (const auto& saved = _mediaPreviewService->VideoSaveResult()) ToastMessage(*saved);
  // The file may have become whole before WireEvents subscribed, so the recorder is asked
  // directly. If it is not whole yet, OpenVideoWhenComplete opens it later.
  if (_videoRecordService->IsMediaComplete()) OpenVideo();
}

// _isVideoOpen stops a second opening when PreviewVideo has already opened the file, and the type
// check ignores a recording that completes while a photo is shown.
void LensViewMediaPreviewUIPanelV2::OpenVideoWhenComplete() {
  if (_mediaPreviewParam.mediaType == MediaPreviewParam::MediaType::VIDEO && !_isVideoOpen) {
    OpenVideo();
  }
}

// An empty path or a missing file returns before _isVideoOpen is set, so a later completion event
// can still try again. An exception from the player comes after the flag is set, so it is logged
// and not retried; the preview still counts as started, which moves the tracking state on from
// LoadingPreview.
void LensViewMediaPreviewUIPanelV2::OpenVideo() {
  const std::string& path = _videoRecordService->MediaPath();
  if (path.empty()) {
    Log::Error(std::string(kName) + "Video path is null or empty, cannot preview video");
    return;
  }
  if (!std::filesystem::exists(path)) {
    Log::Error(std::string(kName) + "Video file does not exist at path: " + path);
    return;
  }
  Log::Info(std::string(kName) + "Opening video for preview: " + path);
  _isVideoOpen = true;
  try {
    _currentUiReference->previewMediaPlayer->OpenMedia(std::filesystem::absolute(path),
                                                       AutoPlay::Yes);
  } catch (const std::exception& error) {
    Log::Error(std::string(kName) + "Failed to open video for preview: " + error.what());
  }
  _mediaPreviewService->InvokeOnPreviewStarted();
}

// The toast for a refused save also stands for a recording without a file. MediaPreviewService
// keeps the same failure for a page that subscribes too late.
void LensViewMediaPreviewUIPanelV2::OnRecordingFailed() {
  if (_mediaPreviewParam.mediaType != MediaPreviewParam::MediaType::VIDEO) return;
  Log::Error(std::string(kName) +
             "The recording could not be written, there is no video to preview");
  ToastMessage({.isSuccessful = false});
}

// Sets both toasts from one flag, so a new answer replaces the one before and the two never show
// together.
void LensViewMediaPreviewUIPanelV2::ToastMessage(
    const IMobileGalleryService::MediaSaveParam& result) {
  SetShown(_currentUiReference->savedToAlbumToastRt, result.isSuccessful);
  SetShown(_currentUiReference->notAllowAlbumAccessToastRt, !result.isSuccessful);
}

// The share button paused the video, so it resumes here whatever the result says.
void LensViewMediaPreviewUIPanelV2::OnShareVideoComplete(
    const IMobileShareService::MediaShareParam& /*result*/) {
  if (_currentUiReference->previewMediaPlayer) _currentUiReference->previewMediaPlayer->Play();
}

// Without the feature, or with a visitor already logged in, the page closes at once. Otherwise it
// stays open and only starts the login; the answer arrives in LoginSuccessHandler, and since a
// successful one does not close the page, retake has to be pressed again.
Task<> LensViewMediaPreviewUIPanelV2::OnRetryClicked() {
  if (!_featureFlagService->IsFeatureEnabled(kCollectibleFeature)) co_return ClosePage();
  if (co_await _logInNativeService->RequestIsLoggedInAsync()) co_return ClosePage();
  _logInNativeService->DoLogin();
}

void LensViewMediaPreviewUIPanelV2::ClosePage() {
  _arStatusManager->ReportTrackingStateChange(ArTrackingState::Scanning);
  UIManager->CloseTopPanel().Forget();
}

void LensViewMediaPreviewUIPanelV2::LoginSuccessHandler(const LoginResponseDTO& response) {
  HandleLoginResult(response).Forget();
}

// Takes the response by value, because the handler's reference may be gone once this task has
// waited. A response without a code becomes an empty string and goes to the error panel, like
// every code other than 200.
Task<> LensViewMediaPreviewUIPanelV2::HandleLoginResult(LoginResponseDTO response) {
  const std::string code = response.code.value_or("");
  if (code == "200") {
    _collectibleNativeService->GetCollectiblesRequest().Forget();
    co_return;
  }
  co_await ShowLoginErrorPanel(
      _configLoader, UIManager, code,
      Callback<void()>(this, [this] { _logInNativeService->DoLogin(); }),
      Callback<void()>(this, [this] {
        AppLifeCycleManager->ShowNavigateToBaseAppConfirmationPanel().Forget();
      }));
}

}  // namespace miravo
