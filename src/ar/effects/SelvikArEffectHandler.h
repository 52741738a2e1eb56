#pragma once

#include "ar/effects/AreaEffectHandler.h"

namespace miravo {

class ISelvikSignageController;
class IValidViewAreaManager;

/// The venue's effect handler: inside a valid zone of the selected lens the visitor faces its
/// effect; outside, the signage also points to the lens's signage point. The targets are set
/// again as the visitor steps into a zone or out of one. A single instance of the venue
/// storybook's scene; it stops listening to the zones when its scene is disposed.
class SelvikArEffectHandler : public AreaEffectHandler, public IDisposable {
 public:
  using Interfaces = TypeList<IArEffectHandler, IInitializable, IDisposable>;

  SelvikArEffectHandler(Ref<ISceneObjectTagService> tagService,
                        Ref<IEffectDirectionProvider> directionProvider,
                        Ref<IConfigLoader> configLoader, Ref<IArStatusManager> arStatusManager,
                        Ref<ISelvikSignageController> signageController,
                        Ref<IValidViewAreaManager> validViewAreaManager);

  void Initialize() override;
  void Dispose() override;

  /// Outside the zone, nothing changes while the selected lens is unknown; inside, an unknown
  /// lens clears both targets.
  void SetTargetTrackingViewTransform() override;

 private:
  Ref<ISelvikSignageController> _signageController;
  Ref<IValidViewAreaManager> _validViewAreaManager;
};

}  // namespace miravo
