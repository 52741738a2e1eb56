#pragma once

#include <optional>

#include "hostbridge/gallery/IMobileGalleryService.h"
#include "lensview/signals/UIStateService.h"
#include "platform/inject/Service.h"

namespace miravo {

class IArStatusManager;
class ICollectibleNativeService;
class ICollectibleService;
class IConfigLoader;
class IFeatureFlagService;
class IScreenShotService;
class IUIManager;
class IVideoRecordService;
class SoundManager;
struct LensViewSettingDataModel;

/// Turns each finished photo and each stopped recording into the preview page
/// LENS_VIEW_MEDIA_PREVIEW_PAGE: the tracking state becomes `LoadingPreview`, the page is told what
/// it shows, the sound is muted and, with the "Collectible" feature, the lens's badge is posted to
/// the host once. The page calls `InvokeOnPreviewStarted` when the media is on screen.
///
/// It also saves every recording to the gallery album, exactly once, when its file is whole:
/// whether the preview page is open by then, still opening, or already closed. The page reads
/// the outcome through `VideoSaveResult` when it arrives late; a recording whose file could not be
/// written ends there as a failed save. A single instance of the storybook
/// scene.
class MediaPreviewService : public Service<IInitializable, IDisposable> {
 public:
  using MediaSaveParam = IMobileGalleryService::MediaSaveParam;

  MediaPreviewService(Ref<UIStateService> uiStateService, Ref<IUIManager> uiManager,
                      Ref<IVideoRecordService> videoRecordService, Ref<IConfigLoader> configLoader,
                      Ref<IScreenShotService> screenShotService,
                      Ref<IArStatusManager> arStatusManager,
                      Ref<IFeatureFlagService> featureFlagService,
                      Ref<ICollectibleNativeService> collectibleNativeService,
                      Ref<ICollectibleService> collectibleService, Ref<SoundManager> soundManager,
                      Ref<IMobileGalleryService> galleryService);

  void Initialize() override;
  void Dispose() override;

  Task<> StartPreviewPhoto();
  Task<> StartPreviewVideo();

  /// The media is on screen: the tracking state becomes `Preview`, then `OnPreviewStarted`.
  void InvokeOnPreviewStarted();
  /// Nothing to do: the page's own player holds the video.
  void EndVideoPreview() {}

  /// How saving the last recording to the gallery ended, a failure when its file could not be
  /// written; none until it has.
  const std::optional<MediaSaveParam>& VideoSaveResult() const { return _videoSaveResult; }

  Event<> OnPreviewStarted;

 private:
  Task<> SetUp();
  void StartPreviewPhotoAsync() { StartPreviewPhoto().Forget(); }
  void StartPreviewVideoAsync() { StartPreviewVideo().Forget(); }
  /// A capture that ends after the visitor has left the lens view, by its back button or as the
  /// app goes, opens no preview over whatever shows now.
  bool IsLensViewOpen() const;
  void PrepareFor(MediaPreviewParam::MediaType mediaType);
  /// Opens the video's page; the lens's badge is posted once the page is on the stack, so that
  /// the posting's loading page lies above it and closing that leaves the preview open.
  Task<> ShowVideoPreview();
  void PostCollectible();

  void ForgetVideoSave() { _videoSaveResult.reset(); }
  void StoreVideoToGallery() { StoreVideo().Forget(); }
  Task<> StoreVideo();
  void OnVideoSaved(const MediaSaveParam& result);
  void OnRecordingFailed() { _videoSaveResult = MediaSaveParam{.isSuccessful = false}; }

  Ref<UIStateService> _uiStateService;
  Ref<IUIManager> _uiManager;
  Ref<IVideoRecordService> _videoRecordService;
  Ref<IConfigLoader> _configLoader;
  Ref<IScreenShotService> _screenShotService;
  Ref<IArStatusManager> _arStatusManager;
  Ref<IFeatureFlagService> _featureFlagService;
  Ref<ICollectibleNativeService> _collectibleNativeService;
  Ref<ICollectibleService> _collectibleService;
  Ref<SoundManager> _soundManager;
  Ref<IMobileGalleryService> _galleryService;

  Ref<LensViewSettingDataModel> _settings;
  std::optional<MediaSaveParam> _videoSaveResult;
};

}  // namespace miravo
