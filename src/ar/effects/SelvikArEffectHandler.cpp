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
  _validViewAreaManager->OnValidViewAreaChanged.Add(this, [this] {
    // Until the lens view has set up the signage there is no zone to answer by; the targets set
    // when the area was found stand until then.
    if (_signageController->IsInitialized()) SetTargetTrackingViewTransform();
  });
}

void SelvikArEffectHandler::Dispose() {
  _validViewAreaManager->OnValidViewAreaChanged.RemoveAll(this);
}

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
