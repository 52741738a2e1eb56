#include "ar/effects/SelvikArEffectHandler.h"

#include "ar/direction/IEffectDirectionProvider.h"
#include "lensview/signage/ISelvikSignageController.h"
#include "platform/scene/Transform.h"

namespace miravo {

SelvikArEffectHandler::SelvikArEffectHandler(Ref<ISceneObjectTagService> tagService,
                                             Ref<IEffectDirectionProvider> directionProvider,
                                             Ref<IConfigLoader> configLoader,
                                             Ref<IArStatusManager> arStatusManager,
                                             Ref<ISelvikSignageController> signageController)
    : AreaEffectHandler(std::move(tagService), std::move(directionProvider),
                        std::move(configLoader), std::move(arStatusManager)),
      _signageController(std::move(signageController)) {}

void SelvikArEffectHandler::SetTargetTrackingViewTransform() {
  const RududAvurArFilterData* const filter = SelectedFilter();
  Ref<Transform> signageTarget;
  if (_signageController->IsInValidZone()) {
    _directionProvider->SetTrackingTarget(filter ? ViewTargetOf(*filter) : nullptr);
  } else {
    if (!filter) return;
    _directionProvider->SetTrackingTarget(ViewTargetOf(*filter));
    signageTarget = TaggedTransform(filter->SignagePositionTag);
  }
  _directionProvider->SetTrackingSignageTarget(signageTarget);
}

}  // namespace miravo
