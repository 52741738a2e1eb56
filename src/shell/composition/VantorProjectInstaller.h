#pragma once

#include "platform/inject/Injector.h"
#include "platform/inject/Scopes.h"

namespace miravo {

class IUIManager;
class UserGlobalSettingProvider;

/// Fills the storybook scene's container: the application's services, the services of the phone
/// and kind of run, the chosen storybook's settings and the opt-in modules that it lists. It sits
/// on the scene's `Context` object and has no fields to set:
///
///     {"name": "SceneContext", "components": {"Context": {}, "VantorProjectInstaller": {}}}
///
/// Once the scene has started it tells the host that the module is ready, starts the application
/// and hides the blank background. The scene is composed only once a storybook is chosen.
class VantorProjectInstaller : public Installer, public IInjectable {
 public:
  void Inject(const Injector& inject) override;
  void InstallBindings(Container& container) override;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  static void InstallEditorRuntimeBindings(Container& container);
  static void InstallStandaloneRuntimeBindings(Container& container);
  static void InstallEmbeddedRuntimeBindings(Container& container);
  void StorybookSettingInstall(Container& container);

  Ref<UserGlobalSettingProvider> _userGlobalSettingProvider;
};

/// For scenes that need no services of their own.
class SceneSelectionInstaller : public Installer {
 public:
  void InstallBindings(Container& /*container*/) override {}
};

class LensViewSceneInstaller_v2 : public Installer {
 public:
  void InstallBindings(Container& /*container*/) override {}
};

/// Closes the top panel as its scene is composed, where a UI manager is bound above it.
class FaceLandmarkSceneInstaller : public Installer, public IInjectable {
 public:
  void Inject(const Injector& inject) override;
  void InstallBindings(Container& container) override;

 private:
  Ref<IUIManager> _uiManager;
};

}  // namespace miravo
