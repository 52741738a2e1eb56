#pragma once

#include <map>
#include <string>

#include "ar/filters/LensViewFilterProvider.h"
#include "ar/imagetarget/IImageTargetObject.h"
#include "ar/imagetarget/ImageTargetViewingError.h"
#include "ar/session/IARService.h"
#include "ar/session/IArTrackingService.h"
#include "ar/state/IArStatusManager.h"
#include "ar/state/ISystemStateManager.h"
#include "content/config/IConfigLoader.h"
#include "platform/core/tasks/Event.h"
#include "platform/inject/Service.h"

namespace miravo {

class SubSceneObjectManager;

/// The image edition's tracking. It makes the content of every lens whose conditions hold, and
/// keeps only the selected lens's content observed: scanning resumes it, the preview and a pause
/// stop it, and a new lens replaces it while tracking runs. The contents report what the visitor's
/// framing is through `InvokeUserFramingError`. A single instance of the image storybook's scene,
/// from `Initialize` to `Dispose`. Main thread only.
class ImageTargetArService : public Service<IArTrackingService, IInitializable, IDisposable> {
 public:
  ImageTargetArService(Ref<IConfigLoader> configLoader, Ref<LensViewFilterProvider> filterProvider,
                       Ref<IARService> arService, Ref<SubSceneObjectManager> objectManager,
                       Ref<IArStatusManager> arStatusManager,
                       Ref<ISystemStateManager> systemStateManager);

  /// Makes the contents, inactive, then starts the AR session and reports scanning. Fails with
  /// the loader's error when the storybook has no image-tracking settings, and with the object
  /// manager's when a content's template does not load.
  Task<> StartService();
  /// Stops the AR session and destroys every content.
  void StopService();

  /// Starts observing the selected lens's content, and stops the one observed before.
  void StartArTracking();
  void StopArTracking(const std::string& filterId);
  void Pause() override;

  /// The last framing result; `None` until a content reports one.
  ImageTargetViewingError FramingError() const { return _framingError; }
  /// Raised every frame while a content is tracked, also when the result is unchanged.
  Event<ImageTargetViewingError> OnViewingErrorChanged;
  void InvokeUserFramingError(ImageTargetViewingError error);

  void Initialize() override;
  void Dispose() override;

 private:
  void OnTrackingStateChanged(ArTrackingState state, ArTrackingState previous);
  void OnSelectedFilterChanged(std::string filterId, std::string previous);
  void Resume();
  void PauseActive();
  IImageTargetObject* Find(const std::string& filterId) const;

  Ref<IConfigLoader> _configLoader;
  Ref<LensViewFilterProvider> _filterProvider;
  Ref<IARService> _arService;
  Ref<SubSceneObjectManager> _objectManager;
  Ref<IArStatusManager> _arStatusManager;
  Ref<ISystemStateManager> _systemStateManager;

  /// By lens id.
  std::map<std::string, Ref<IImageTargetObject>> _imageTargetObjs;
  std::string _activeImageTargetId;
  ImageTargetViewingError _framingError = ImageTargetViewingError::None;
};

}  // namespace miravo
