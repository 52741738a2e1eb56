/*
 * Adds the shell's component types to the application-wide registry in a single call.
 * ModuleLaunch::RegisterComponents calls it before the project template and the first scene are
 * loaded, so that both can name these types.
 */
#include "shell/ShellComponents.h"

#include "ar/camera/CameraRigInstance.h"
#include "ar/camera/UICameraCanvas.h"
#include "platform/scene/templates/ComponentRegistry.h"
#include "shell/composition/RootInstaller.h"
#include "shell/composition/VantorProjectInstaller.h"
#include "shell/lifecycle/AppEventDispatcher.h"
#include "shell/sound/SoundComponents.h"
#include "shell/startup/BlankBgController.h"
#include "shell/startup/PureGameStarter.h"

namespace miravo {

void RegisterShellComponents() {
  AppWide<ComponentRegistry>()
      .Add<PureGameStarter, RootInstaller, VantorProjectInstaller, SceneSelectionInstaller,
           LensViewSceneInstaller_v2, FaceLandmarkSceneInstaller, AppEventDispatcher, AutoJumpScene,
           BgmPlayer, AudioSourceHolder, SfxPlayer, CameraRigInstance, UICameraCanvas,
           BlankBgController>();
}

}  // namespace miravo
