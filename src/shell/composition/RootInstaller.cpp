/*
 * Fills the project-wide container while it is composed and, on start, hands the three overlay
 * canvases to the UI camera. The bindings use the references that the field list reads from the
 * project template, so the fields must be read before the container is filled. The camera is
 * looked up on start and is not bound here.
 */
#include "shell/composition/RootInstaller.h"

#include "ar/camera/CameraRigInstance.h"
#include "content/bundles/AppVersionModel.h"
#include "content/resources/UiComponent.h"
#include "debug/menu/CustomDebugger.h"
#include "hostbridge/login/StorybookStarterNativeService.h"
#include "hostbridge/messaging/HostLifeCycleEventSignalBus.h"
#include "platform/media/audio/AudioMixer.h"
#include "platform/widgets/canvas/Canvas.h"
#include "shell/composition/DiContainerResolver.h"
#include "shell/composition/DiContainerSpawners.h"
#include "shell/lifecycle/ToBeFixedCleaner.h"
#include "shell/settings/AppSymbols.h"
#include "shell/startup/UserGlobalSetting.h"

namespace miravo {

void RootInstaller::Fields(FieldList& fields) {
  Installer::Fields(fields);
  fields("_uiComponent", _uiComponent);
  fields("_audioMixer", _audioMixer);
  fields("_bootLayer", _bootLayer);
  fields("_toastLayer", _toastLayer);
  fields("_loadingLayer", _loadingLayer);
}

void RootInstaller::InstallBindings(Container& container) {
  container.BindInstance(_uiComponent);
  container.BindInstance(_audioMixer);
  container.BindInstance(Make<AppVersionModel>());
  container.Bind<HostLifeCycleEventSignalBus>().AsInterfacesAndSelf();
  container.Bind<StorybookStarterNativeService>().AsInterfacesAndSelf();
  container.Bind<DiContainerResolver>().As<IDiContainerResolver>();
  container.Bind<UserGlobalSettingProvider>().AsInterfacesAndSelf();
  container.Bind<ProjectContextDiContainerSpawner>().AsInterfacesAndSelf();
  container.Bind<ToBeFixedCleaner>().AsInterfacesAndSelf();
  // In production this installer binds neither of the two, so code that also runs there must cope
  // without them.
  if (AppSymbols::Environment() != EnvironmentEnum::PRODUCTION) {
    container.Bind<SceneContextDiContainerSpawner>().AsInterfacesAndSelf();
    container.Bind<CustomDebugger>().AsInterfaces();
  }
}

void RootInstaller::OnStart() {
  // Without a rig the camera is null, and the canvases still get camera mode and their plane
  // distance.
  const auto rig = CameraRigInstance::hasInstance() ? CameraRigInstance::instance() : nullptr;
  const Ref<Camera> camera = rig ? rig->UICamera : nullptr;
  const auto render = [&](const Ref<Canvas>& canvas, float planeDistance) {
    if (!canvas) return;
    canvas->renderMode = RenderMode::Camera;
    canvas->worldCamera = camera;
    canvas->planeDistance = planeDistance;
  };
  // The smaller the distance, the nearer the canvas lies to the camera: boot at 10, toast behind
  // it at 15, loading at 20.
  render(_bootLayer, 10);
  render(_toastLayer, 15);
  render(_loadingLayer, 20);
}

}  // namespace miravo
