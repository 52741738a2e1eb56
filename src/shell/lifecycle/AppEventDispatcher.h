#pragma once

#include <string>

#include "platform/inject/Injector.h"
#include "platform/scene/Component.h"

namespace miravo {

class HostLifeCycleEventSignalBus;
class IDiContainerResolver;
class StorybookStarterNativeService;

/// Turns the application's pause, resume and quit, and the host's "AbortDownloading" and
/// "ResumeApplication", into the lifecycle signals. In the editor the keys A, B and C play the
/// host's "AbortDownloading", "ResumeApplication" and "LoadStartScene". One must exist while a
/// storybook runs; it has no fields to set.
class AppEventDispatcher : public Component, public IInjectable {
 public:
  void Inject(const Injector& inject) override;

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void OnApplicationPause(bool isPaused) override;
  void OnApplicationQuit() override;

 private:
  void OnAbort();
  void OnResume();

  Ref<IDiContainerResolver> _resolver;
  Ref<HostLifeCycleEventSignalBus> _signalBus;
  Ref<StorybookStarterNativeService> _storybookStarter;
};

/// Loads one scene as soon as it starts:
///
///     "AutoJumpScene": {"sceneName": "ClientStart"}
class AutoJumpScene : public Component {
 public:
  std::string sceneName;

  void Fields(FieldList& fields) override;

 protected:
  void OnStart() override;
};

}  // namespace miravo
