/*
 * Starts the module in a fixed order: component types, trackers, scene list, project scope,
 * message broker and at last the first scene. Each of the application-wide services is fetched and
 * set up here before the scene that may rely on it is loaded. The later steps build on the earlier
 * ones, so a new step has to be placed with care.
 */
#include "shell/composition/ModuleLaunch.h"

#include "ar/ArComponents.h"
#include "content/ContentComponents.h"
#include "debug/environment/EnvironmentComponents.h"
#include "debug/menu/DebugMenuComponents.h"
#include "debug/profiler/ProfilerComponents.h"
#include "debug/tabs/DebugTabComponents.h"
#include "foundation/async/SynchronizationContext.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/collection/CollectionComponents.h"
#include "gameplay/gamification/GamificationComponents.h"
#include "hostbridge/HostBridgeComponents.h"
#include "hostbridge/messaging/NativeMessageBroker.h"
#include "lensview/LensViewComponents.h"
#include "lensview/panels/LensViewPanelComponents.h"
#include "lensview/preview/PreviewComponents.h"
#include "platform/inject/Scopes.h"
#include "platform/media/MediaComponents.h"
#include "platform/motion/MotionComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/assets/FolderAssets.h"
#include "platform/scene/templates/Template.h"
#include "platform/tracking/area/AreaTracker.h"
#include "platform/tracking/image/ImageDetector.h"
#include "platform/tracking/image/ImageTargetTracker.h"
#include "platform/tracking/session/TrackingSession.h"
#include "platform/widgets/WidgetComponents.h"
#include "shell/ShellComponents.h"
#include "ui/UiComponents.h"
#include "ui/controls/ControlsComponents.h"
#include "ui/download/DownloadComponents.h"
#include "ui/landing/LandingComponents.h"

namespace miravo {

// Does nothing but fill the registry, so it can also be called without Start where templates are
// to be read but the module is not to run.
void ModuleLaunch::RegisterComponents() {
  RegisterRenderComponents();
  RegisterWidgetComponents();
  RegisterMotionComponents();
  RegisterMediaComponents();
  RegisterHostBridgeComponents();
  RegisterContentComponents();
  RegisterShellComponents();
  RegisterGameplayComponents();
  RegisterUiComponents();
  RegisterControlsComponents();
  RegisterDownloadComponents();
  RegisterLandingComponents();
  RegisterCollectionComponents();
  RegisterGamificationComponents();
  RegisterArComponents();
  RegisterLensViewComponents();
  RegisterPreviewComponents();
  RegisterLensViewPanelComponents();
  RegisterDebugMenuComponents();
  RegisterDebugTabComponents();
  RegisterEnvironmentComponents();
  RegisterProfilerComponents();
}

void ModuleLaunch::Start() {
  MainLoopSyncContextEnabler::Initialize();
  // Comes before the project template and the first scene, which can name a component only once
  // its type is registered.
  RegisterComponents();
  // The trackers run on the module's own workers, not on a thread pool of the vision library's.
  tracking::KeepVisionOnCallingThreads();
  auto& session = AppWide<TrackingSession>();
  // Model and multi targets are sets of 3D features, as areas are.
  for (const TargetKind kind : {TargetKind::Area, TargetKind::Model, TargetKind::Multi}) {
    // The loader is made for one kind, so the three kinds share an implementation but do not share
    // a loader.
    session.UseTracker(kind, tracking::AreaTrackerLoader(kind));
  }
  session.UseTracker(TargetKind::Image, ImageTrackerLoader());
  auto& scenes = AppWide<SceneManager>();
  // The position in the list is the build index: ClientStart is 0, Loading 1 and Storybook 2.
  // Reordering SceneList therefore changes the indices that the host hears.
  scenes.SetSceneList({std::begin(SceneList), std::end(SceneList)});
  // The scopes register the context that the template names.
  auto& scopes = AppWide<Scopes>();
  // The project scope has to be open before the first scene loads, because services in that scene
  // may come from the project's container.
  scopes.OpenProject(*Resources().Load<Template>(ProjectTemplate));
  // The broker reports every scene to the host, from the first on.
  NativeMessageBroker::Instance();
  // Last, since a broker made after this call could miss the scene.
  scenes.Load(std::string(ClientStartScene));
}

}  // namespace miravo
