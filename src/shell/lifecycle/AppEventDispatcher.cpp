/*
 * Brings the engine's pause callback and two host messages together in one pair of handlers, which
 * pass them on as lifecycle signals. The broker is subscribed to from start to destruction. In the
 * editor, keys drive the same storybook service that closes the host's loader on resume, and
 * quitting unloads the scene's bundles.
 */
#include "shell/lifecycle/AppEventDispatcher.h"

#include "content/bundles/IAssetBundleManager.h"
#include "hostbridge/login/StorybookStarterNativeService.h"
#include "hostbridge/messaging/HostLifeCycleEventSignalBus.h"
#include "hostbridge/messaging/NativeMessageBroker.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/assets/FolderAssets.h"
#include "platform/widgets/input/Input.h"
#include "shell/composition/IDiContainerResolver.h"
#include "shell/settings/PlatformRuntime.h"

namespace miravo {
namespace {

bool IsEditor() { return PlatformRuntime::Runtime() == RuntimeEnum::Editor; }

}  // namespace

void AppEventDispatcher::Inject(const Injector& inject) {
  inject(_resolver, _signalBus, _storybookStarter);
}

void AppEventDispatcher::OnStart() {
  auto& broker = NativeMessageBroker::Instance();
  broker.OnReceivediOSAbortAssetDownloadSignal.Add(this, &AppEventDispatcher::OnAbort);
  broker.OnReceivediOSResumeSignal.Add(this, &AppEventDispatcher::OnResume);
}

// The broker is a singleton and would go on calling this object after its destruction if the
// handlers stayed registered.
void AppEventDispatcher::OnDestroy() {
  auto& broker = NativeMessageBroker::Instance();
  broker.OnReceivediOSResumeSignal.Remove(this, &AppEventDispatcher::OnResume);
  broker.OnReceivediOSAbortAssetDownloadSignal.Remove(this, &AppEventDispatcher::OnAbort);
}

void AppEventDispatcher::OnApplicationPause(bool isPaused) {
  if (isPaused) return OnAbort();
  OnResume();
}

void AppEventDispatcher::OnAbort() {
  if (_signalBus->OnAppPauseSignal.HasHandlers()) _signalBus->FireOnAppPauseSignal();
}

// The loader is closed after the signal has been raised, and also when nobody listens to the
// signal.
void AppEventDispatcher::OnResume() {
  if (_signalBus->OnAppResumeSignal.HasHandlers()) _signalBus->FireOnAppResumeSignal();
  _storybookStarter->CloseNativeLoader();
}

// One key counts per frame: with A and B pressed in the same frame, only A acts.
void AppEventDispatcher::OnUpdate() {
  if (!IsEditor()) return;
  const auto& input = AppWide<Input>();
  if (input.KeyWentDown(Key::A)) {
    _storybookStarter->Debug_AbortDownload();
  } else if (input.KeyWentDown(Key::B)) {
    _storybookStarter->Debug_ResumeApplication();
  } else if (input.KeyWentDown(Key::C)) {
    _storybookStarter->Debug_LoadStartScene();
  }
}

void AppEventDispatcher::OnApplicationQuit() {
  if (!IsEditor()) return;
  // A scene need not have a bundle manager; without one only the unused resources are released.
  if (const auto bundles =
          _resolver->TryResolve<IAssetBundleManager>(Owner(), ContainerSource::Scene)) {
    bundles->UnloadAllLoadedAssetBundle();
  }
  Resources().ReleaseUnused();
}

void AutoJumpScene::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("sceneName", sceneName);
}

void AutoJumpScene::OnStart() { AppWide<SceneManager>().Load(sceneName); }

}  // namespace miravo
