#pragma once

#include <string_view>

#include "hostbridge/gallery/IMobileGalleryService.h"
#include "hostbridge/share/IMobileShareService.h"
#include "lensview/signals/UIStateService.h"
#include "ui/framework/UIPanel.h"

namespace miravo {

class IArStatusManager;
class ICollectibleNativeService;
class IConfigLoader;
class IFeatureFlagService;
class ILogInNativeService;
class IScreenShotService;
class IVideoRecordService;
class MediaPreviewService;
class RawImage;
class RectTransform;
class VideoPlayer;
struct AppGeneralSettingModel;
struct LoginResponseDTO;

/// The widgets of one layout of the preview page, set in its template.
struct MediaPreviewUiReference {
  Ref<RectTransform> rootRt;
  Ref<RawImage> previewImage;
  Ref<RectTransform> previewVideoParentRt;
  Ref<VideoPlayer> previewMediaPlayer;
  /// Retake and share.
  Ref<RectTransform> previewButtonGroupRt;
  Ref<Button> retakeBtn;
  Ref<Button> shareBtn;
  /// The parent of the two toasts of the gallery's answer.
  Ref<RectTransform> toastMessageGroup;
  Ref<RectTransform> savedToAlbumToastRt;
  Ref<RectTransform> notAllowAlbumAccessToastRt;
  /// The shutter's flash, shown for a photo.
  Ref<RectTransform> captureFlashRt;

  MIRAVO_FIELDS(rootRt, previewImage, previewVideoParentRt, previewMediaPlayer,
                previewButtonGroupRt, retakeBtn, shareBtn, toastMessageGroup, savedToAlbumToastRt,
                notAllowAlbumAccessToastRt, captureFlashRt)
};

/// The page LENS_VIEW_MEDIA_PREVIEW_PAGE, opened after every photo and recording: it shows the
/// photo or plays the video in the lens's portrait or landscape layout, says whether the gallery
/// took it, shares it through the system's sheet and offers a retake back to scanning. With the
/// "Collectible" feature a retake needs the visitor to be logged in to the host app, and asks the
/// host to log in otherwise.
///
/// The photo is saved to the gallery album when the page opens. A video is saved by the
/// media-preview service once its file is whole, whether this page is open by then or not; the
/// page plays it from that moment, also when that is after it opened.
class LensViewMediaPreviewUIPanelV2 : public UIPanel {
 public:
  MediaPreviewUiReference portraitUiReference;
  MediaPreviewUiReference landscapeUiReference;

  Task<> OnOpen() override;
  Task<> OnClose() override;

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;

  /// Closes the page, or first asks for the login that the collectibles need.
  Task<> OnRetryClicked();

 private:
  Task<> SetUp();
  void WireEvents();
  void UnwireEvents();
  Task<> StartPreview();
  void PreviewPhoto();
  void PreviewVideo();
  /// Plays the recording once its file is whole; before that it waits for the recorder.
  void OpenVideoWhenComplete();
  void OpenVideo();
  void OnRecordingFailed();

  void ToastMessage(const IMobileGalleryService::MediaSaveParam& result);
  void OnShareVideoComplete(const IMobileShareService::MediaShareParam& result);
  void ClosePage();
  void LoginSuccessHandler(const LoginResponseDTO& response);
  Task<> HandleLoginResult(LoginResponseDTO response);

  Ref<IMobileGalleryService> _galleryService;
  Ref<IMobileShareService> _shareService;
  Ref<IScreenShotService> _screenShotService;
  Ref<IVideoRecordService> _videoRecordService;
  Ref<IConfigLoader> _configLoader;
  Ref<UIStateService> _uiStateService;
  Ref<MediaPreviewService> _mediaPreviewService;
  Ref<IArStatusManager> _arStatusManager;
  Ref<ICollectibleNativeService> _collectibleNativeService;
  Ref<ILogInNativeService> _logInNativeService;
  Ref<IFeatureFlagService> _featureFlagService;

  Ref<AppGeneralSettingModel> _appGeneralSettingModel;
  MediaPreviewParam _mediaPreviewParam;
  MediaPreviewUiReference* _currentUiReference = nullptr;
  bool _isVideoOpen = false;
};

}  // namespace miravo
