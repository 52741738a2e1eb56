/*
 * Binds the services that a storybook's experience needs into the container it is given. ARInstall
 * holds the general camera and capture services, and the other installers add what one kind of
 * experience needs. Several of them want the same services, so nearly every binding first asks
 * whether the type is already bound, which lets installers be combined on one container. The first
 * binding of a type wins, and later installers leave it as it is.
 */
#include "shell/composition/OptionalInstallers.h"

#include "ar/area/AreaTargetDataProvider.h"
#include "ar/area/AreaTargetFactory.h"
#include "ar/area/AreaTargetTrackingService.h"
#include "ar/camera/ArEngineExposureController.h"
#include "ar/camera/CameraRigInstance.h"
#include "ar/camera/PostProcessProfile.h"
#include "ar/direction/EffectDirectionProvider.h"
#include "ar/direction/LegacyEffectDirectionProvider.h"
#include "ar/editions/LegacyGameManager.h"
#include "ar/editions/RududAvurGameManager.h"
#include "ar/editions/SelvikGameManager.h"
#include "ar/effects/ArEffectHandler.h"
#include "ar/effects/ArMagicTrackingService.h"
#include "ar/effects/SelvikArEffectHandler.h"
#include "ar/filters/LensViewFilterProvider.h"
#include "ar/imagetarget/ImageTargetArService.h"
#include "ar/session/ArEngineLifecycle.h"
#include "ar/start/ArStarterService.h"
#include "ar/start/LensViewLocationCheckingService.h"
#include "ar/state/ArStatusManager.h"
#include "ar/sun/SunConditionService.h"
#include "ar/zones/SelvikValidViewAreaManager.h"
#include "content/config/IConfigLoader.h"
#include "content/update/PatchUpdateSignalBus.h"
#include "gameplay/collectible/ICollectibleNativeService.h"
#include "gameplay/collectible/ICollectibleService.h"
#include "gameplay/flags/IFeatureFlagService.h"
#include "gameplay/gamification/GamificationSetup.h"
#include "hostbridge/gallery/IMobileGalleryService.h"
#include "lensview/capture/CaptureVideoRecordService.h"
#include "lensview/capture/RenderTextureScreenShotService.h"
#include "lensview/capture/WatermarkImageModifier.h"
#include "lensview/preview/MediaPreviewService.h"
#include "lensview/signage/SelvikSignageController.h"
#include "lensview/signals/CameraStateHandler.h"
#include "lensview/signals/LensViewStateHandler.h"
#include "lensview/signals/UiSignalBus.h"
#include "platform/core/base/Log.h"
#include "platform/media/audio/AudioMixer.h"
#include "platform/render/drawing/Camera.h"
#include "platform/widgets/canvas/Canvas.h"
#include "shell/lifecycle/AppLifeCycleManager.h"
#include "shell/lifecycle/IToBeFixedCleaner.h"
#include "shell/objects/SubSceneObjectManager.h"
#include "shell/sound/SoundManager.h"
#include "shell/startup/UserGlobalSetting.h"
#include "shell/usersettings/UserSettingService.h"
#include "ui/framework/UIManager.h"
#include "ui/intro/InstructionCellCreator.h"

namespace miravo {
namespace {

/// A single instance under its interfaces and itself, unless an earlier module bound it.
template <class T>
void BindOnce(Container& container) {
  // Asks for T itself and not for its interfaces. A second class that implements the same
  // interface is therefore still bound beside the first; the check does not choose between
  // alternatives.
  if (!container.Binds<T>()) container.Bind<T>().AsInterfacesAndSelf();
}

/// What the two area-target experiences share, in their order, around their own game manager
/// `Manager` and effect handler `Handler`.
template <class Manager, class Handler>
void InstallAreaTargets(Container& container) {
  // A service added here reaches both the RududAvur and the Selvik experience. One that belongs to
  // a single experience goes into that installer instead, as the three extra Selvik bindings do.
  BindOnce<ArStatusManager>(container);
  BindOnce<EffectDirectionProvider>(container);
  BindOnce<SunConditionService>(container);
  BindOnce<AreaTargetFactory>(container);
  BindOnce<AreaTargetDataProvider>(container);
  BindOnce<LensViewLocationCheckingService>(container);
  BindOnce<UiSignalBus>(container);
  BindOnce<Manager>(container);
  BindOnce<ArMagicTrackingService>(container);
  BindOnce<Handler>(container);
  BindOnce<LensViewStateHandler>(container);
  BindOnce<AreaTargetTrackingService>(container);
  BindOnce<SoundManager>(container);
}

/// The preview of a photo or recording follows the AR status model, which only an edition binds:
/// a storybook without one (a badge hunt, a game) has no lens view to take pictures from.
void InstallMediaPreview(Container& container) { BindOnce<MediaPreviewService>(container); }

}  // namespace

// Binds no ArStatusManager and no media preview. Both come from the image tracking, RududAvur and
// Selvik installers.
void ARInstall::Install(Container& container) {
  BindOnce<ArStarterService>(container);
  BindOnce<LensViewFilterProvider>(container);
  // Not done through BindOnce, because this binding goes without AsInterfacesAndSelf.
  if (!container.Binds<InstructionCellCreator>()) container.Bind<InstructionCellCreator>();
  if (!container.Binds<WatermarkImageModifier>()) {
    // Asks hasInstance first, so that a missing rig leads to an empty canvas argument instead of a
    // call to instance. The rig is read while installing, so one that appears later does not
    // change the argument.
    const auto rig = CameraRigInstance::hasInstance() ? CameraRigInstance::instance() : nullptr;
    container.Bind<WatermarkImageModifier>().AsInterfaces().WithArgument(rig ? rig->CaptureCanvas
                                                                             : Ref<Canvas>());
  }
  BindOnce<ArEngineLifecycle>(container);
  BindOnce<ArEngineExposureController>(container);
  BindOnce<RenderTextureScreenShotService>(container);
  BindOnce<CaptureVideoRecordService>(container);
}

// Stands apart from InstallAreaTargets: it takes the legacy direction provider and game manager,
// and binds neither the area-target services nor the sun condition.
void ImageTrackingOptInstall::Install(Container& container) {
  BindOnce<ArStatusManager>(container);
  BindOnce<LegacyEffectDirectionProvider>(container);
  BindOnce<LensViewLocationCheckingService>(container);
  BindOnce<LegacyGameManager>(container);
  BindOnce<ImageTargetArService>(container);
  BindOnce<CameraStateHandler>(container);
  BindOnce<SoundManager>(container);
  // Follows the ArStatusManager binding above, which the preview depends on.
  InstallMediaPreview(container);
}

void RududAvurOptInstall::Install(Container& container) {
  InstallAreaTargets<RududAvurGameManager, ArEffectHandler>(container);
  InstallMediaPreview(container);
}

void SelvikOptInstall::Install(Container& container) {
  // The template arguments are the only difference from RududAvur in the shared part: Selvik
  // brings its own game manager and its own effect handler.
  InstallAreaTargets<SelvikGameManager, SelvikArEffectHandler>(container);
  BindOnce<SelvikValidViewAreaManager>(container);
  BindOnce<SelvikSignageController>(container);
  BindOnce<PostProcessProfile>(container);
  InstallMediaPreview(container);
}

// Leaves the container alone. Its whole effect is to switch off the AR camera of the rig that
// exists at this moment, so the rig has to be there before this installer runs; otherwise it logs
// a warning and goes on.
void CollectibleOptInstall::Install(Container& /*container*/) {
  const auto rig = CameraRigInstance::hasInstance() ? CameraRigInstance::instance() : nullptr;
  if (rig && rig->ARCamera) {
    rig->ARCamera->SetEnabled(false);
  } else {
    Log::Warning("CollectibleOptInstall: the camera rig has no AR camera to switch off.");
  }
}

void GamificationOptInstall::Install(Container& container) {
  BindOnce<SunConditionService>(container);
  // Plain here, but bound with its interfaces in InstallAreaTargets. On a shared container the
  // installer that runs first decides which form stays, since both check before they bind.
  if (!container.Binds<AreaTargetDataProvider>()) container.Bind<AreaTargetDataProvider>();
  BindOnce<LensViewLocationCheckingService>(container);
  BindOnce<UiSignalBus>(container);
  // No media preview is installed here, as this experience binds no ArStatusManager for it to
  // follow.
  BindOnce<GamificationManager>(container);
}

}  // namespace miravo
