#include "ar/effects/SelvikArEffectHandler.h"

#include "ar/direction/IEffectDirectionProvider.h"
#include "ar/zones/IValidViewAreaManager.h"
#include "lensview/signage/ISelvikSignageController.h"
#include "platform/scene/Transform.h"

namespace miravo {

SelvikArEffectHandler::SelvikArEffectHandler(Ref<ISceneObjectTagService> tagService,
                                             Ref<IEffectDirectionProvider> directionProvider,
                                             Ref<IConfigLoader> configLoader,
                                             Ref<IArStatusManager> arStatusManager,
                                             Ref<ISelvikSignageController> signageController,
                                             Ref<IValidViewAreaManager> validViewAreaManager)
    : AreaEffectHandler(std::move(tagService), std::move(directionProvider),
                        std::move(configLoader), std::move(arStatusManager)),
      _signageController(std::move(signageController)),
      _validViewAreaManager(std::move(validViewAreaManager)) {}

void SelvikArEffectHandler::Initialize() {
  AreaEffectHandler::Initialize();
  // A visitor who chose the lens inside its zone and walks out needs the way to its signage, and
  // one who walks in no longer does: the zone decides the signage target as much as the lens.
  _validViewAreaManager->OnValidViewAreaChanged.Add(
      this, &SelvikArEffectHandler::SetTargetTrackingViewTransform);
}

void SelvikArEffectHandler::Dispose() {
  _validViewAreaManager->OnValidViewAreaChanged.Remove(
      this, &SelvikArEffectHandler::SetTargetTrackingViewTransform);
}

void SelvikArEffectHandler::SetTargetTrackingViewTransform() {
  const RududAvurArFilterData* const filter = SelectedFilter();
  Ref<Transform> signageTarget;
  if (_signageController->IsInitializedAndInValidZone()) {
    _directionProvider->SetTrackingTarget(filter ? ViewTargetOf(*filter) : nullptr);
  } else {
    if (!filter) return;
    _directionProvider->SetTrackingTarget(ViewTargetOf(*filter));
    signageTarget = TaggedTransform(filter->SignagePositionTag);
  }
  _directionProvider->SetTrackingSignageTarget(signageTarget);
}

}  // namespace miravo
