#pragma once

#include <vector>

#include "ar/state/IArStatusManager.h"
#include "ar/zones/IValidViewAreaManager.h"
#include "platform/inject/Service.h"

namespace miravo {

class BoxCollider;
class ICameraProvider;
class ISceneObjectTagService;
class ValidViewArea;

/// The venue's valid viewing zones: the volumes tagged `kValidViewAreaTag` in the area model, and
/// the lens collider on the AR camera that they report. Every report of `Tracked` registers the
/// volumes again, so that an area model made since counts; the list then holds the volumes that
/// the lens collider touches at that moment. Volumes registered before the lens collider exists
/// take it once it is spawned. A single instance of the venue storybook's scene, listening from
/// `Initialize` to `Dispose`, which destroys the lens collider. Main thread only.
class SelvikValidViewAreaManager
    : public Service<IValidViewAreaManager, IInitializable, IDisposable> {
 public:
  static constexpr std::string_view kValidViewAreaTag = "ValidViewArea";
  static constexpr std::string_view kLensColliderName = "ValidViewLensCollider";

  SelvikValidViewAreaManager(Ref<ICameraProvider> cameraProvider,
                             Ref<ISceneObjectTagService> tagService,
                             Ref<IArStatusManager> arStatusManager);

  void SpawnLensCollider() override;
  const std::vector<Ref<ValidViewArea>>& InRangeList() const override { return _inRangeList; }

  void Initialize() override;
  void Dispose() override;

 private:
  void OnTrackingStateChanged(ArTrackingState state, ArTrackingState previous);
  void RegisterValidViewAreas();
  void UnregisterValidViewAreas();
  /// Names the lens collider to every registered volume, and lists those that it touches now;
  /// tells of it if that is not the list `before`.
  void AdoptLensCollider(std::vector<Ref<ValidViewArea>> before);
  void OnEnterArea(ValidViewArea& area);
  void OnExitArea(ValidViewArea& area);

  Ref<ICameraProvider> _cameraProvider;
  Ref<ISceneObjectTagService> _tagService;
  Ref<IArStatusManager> _arStatusManager;

  std::vector<Ref<ValidViewArea>> _validViewAreaList;
  std::vector<Ref<ValidViewArea>> _inRangeList;
  Ref<BoxCollider> _validViewLensCollider;
};

}  // namespace miravo
