/*
 * Enters the components of the AR experience in the app-wide component registry. The tracking
 * components are registered first, by their own function, and the AR ones follow.
 */
#include "ar/ArComponents.h"

#include "ar/behaviours/ContentBehaviours.h"
#include "ar/behaviours/DodgeFreezeShaderUIController.h"
#include "ar/behaviours/OverlayQuadScaler.h"
#include "ar/behaviours/TrackedBehaviour.h"
#include "ar/behaviours/TrackingStatusIndicatorController.h"
#include "ar/camera/CameraOrientationRotator.h"
#include "ar/effects/ArEffectDirector.h"
#include "ar/effects/MagicAnchor.h"
#include "ar/imagetarget/ImageTargetObjectAnimatorInFrame.h"
#include "ar/imagetarget/ImageTargetObjectMediaPlayer.h"
#include "ar/zones/ValidViewArea.h"
#include "platform/scene/templates/ComponentRegistry.h"
#include "platform/tracking/session/TrackingComponents.h"

namespace miravo {

void RegisterArComponents() {
  RegisterTrackingComponents();
  // Code elsewhere finds some of these by type on scene objects: the area targets look for
  // `MagicAnchor` on a magic's position object and for `ArEffectDirector` on a made effect. A new
  // component that templates should name belongs in this list too.
  AppWide<ComponentRegistry>()
      .Add<AnimationEventCallbackHelper, ArEffectDirector, BromEyesController,
           CameraOrientationRotator, DodgeFreezeShaderUIController,
           ImageTargetObjectAnimatorInFrame, ImageTargetObjectMediaPlayer, LookAtCamera,
           ObjectBillboardScript, OverlayQuadScaler, ParticleRestarter, ParticleSystemStateDriver,
           SelfRotate, TrackedBehaviour, TrackingStatusIndicatorController, VideoRefAutoPlay,
           MagicAnchor>();
  AppWide<ComponentRegistry>().Add<ValidViewArea>();
}

}  // namespace miravo
