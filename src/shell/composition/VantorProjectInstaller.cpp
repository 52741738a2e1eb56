/*
 * Composes the storybook scene and then sets it going. The container is filled from the general to
 * the particular: the application's services, then one set for the kind of run and the phone, then
 * the chosen storybook's settings, and last its opt-in modules. The choice of storybook comes
 * through the injected provider, so injection has to precede composition. The start step comes
 * after that, since it resolves the game starter that composition has bound. A further installer
 * binds nothing and only closes a panel.
 */
#include "shell/composition/VantorProjectInstaller.h"

#include "ar/start/RangeChecker.h"
#include "ar/state/SystemStateManager.h"
#include "content/bundles/AssetBundleAssetLoader.h"
#include "content/bundles/AssetBundleManager.h"
#include "content/bundles/DependentStorybooksProvider.h"
#include "content/bundles/EditorAssetLoader.h"
#include "content/config/ConfigLoader.h"
#include "content/localisation/LocalizationService.h"
#include "content/progress/DownloadCanvasHandler.h"
#include "content/resources/UiComponent.h"
#include "content/tags/SceneObjectTagService.h"
#include "content/update/AppInitLoader.h"
#include "content/update/ContentFiles.h"
#include "content/update/PatchUpdateManager.h"
#include "content/update/PatchUpdateSignalBus.h"
#include "content/update/UpdateCommandGenerators.h"
#include "debug/tabs/DebugTabManagers.h"
#include "foundation/utilities/Logger.h"
#include "gameplay/actions/EventActionHandlers.h"
#include "gameplay/actions/EventActionRouter.h"
#include "gameplay/collectible/CollectibleNativeService.h"
#include "gameplay/collectible/CollectibleService.h"
#include "gameplay/flags/FeatureFlagService.h"
#include "gameplay/porta/Porta.h"
#include "hostbridge/analytics/AAManager.h"
#include "hostbridge/analytics/DebugAAManagerDecorator.h"
#include "hostbridge/api/NativeApiManager.h"
#include "hostbridge/gallery/DeviceGalleryService.h"
#include "hostbridge/location/LocationProvider.h"
#include "hostbridge/login/LogInNativeService.h"
#include "hostbridge/messaging/NativeMessageBroker.h"
#include "hostbridge/messaging/NativeMessageConstants.h"
#include "hostbridge/messaging/NativeMessageReceiver.h"
#include "hostbridge/permissions/AndroidPermissionService.h"
#include "hostbridge/permissions/EditorPermissionService.h"
#include "hostbridge/permissions/ServiceAvailabilityCheckers.h"
#include "hostbridge/permissions/iOSPermissionService.h"
#include "hostbridge/share/DeviceShareService.h"
#include "hostbridge/web/WebHttpClient.h"
#include "lensview/signals/UIStateService.h"
#include "platform/render/Screen.h"
#include "platform/tracking/session/TrackingSession.h"
#include "shell/composition/VantorDependencyResolver.h"
#include "shell/lifecycle/AppLifeCycleManager.h"
#include "shell/lifecycle/GameStarter.h"
#include "shell/lifecycle/SceneLoader.h"
#include "shell/lifecycle/ToBeFixedCleaner.h"
#include "shell/objects/MainSceneObjectManager.h"
#include "shell/objects/SubSceneObjectManager.h"
#include "shell/records/LocalDbContext.h"
#include "shell/settings/AppSymbols.h"
#include "shell/settings/PlatformRuntime.h"
#include "shell/startup/BlankBgController.h"
#include "shell/startup/UserGlobalSetting.h"
#include "shell/storage/PersistentDataPathDataStorage.h"
#include "shell/usersettings/UserSettingService.h"
#include "ui/download/AppStartUISubManager.h"
#include "ui/download/AssetBundleUISubManger.h"
#include "ui/framework/UIManager.h"
#include "ui/toast/ToastManager.h"

namespace miravo {

void VantorProjectInstaller::Inject(const Injector& inject) { inject(_userGlobalSettingProvider); }

void VantorProjectInstaller::OnWake() {
  Installer::OnWake();
  AppWide<Screen>().SetOrientation(ScreenOrientation::Portrait);
}

// The order matters at the end: StorybookSettingInstall runs the opt-in modules, and those leave
// out a service that is bound already. A binding made above it therefore wins over a module's, and
// one moved below it could clash with the module's own.
void VantorProjectInstaller::InstallBindings(Container& container) {
  container.Bind<AppLifeCycleManager>().AsInterfacesAndSelf();
  container.Bind<PatchUpdateSignalBus>().AsInterfacesAndSelf();
  container.Bind<SceneObjectTagService>().As<ISceneObjectTagService>();
  container.Bind<PersistentDataPathDataStorage>().AsInterfacesAndSelf();
  container.Bind<LocalizationService>().AsInterfacesAndSelf();
  container.Bind<WebHttpClient>().AsInterfacesAndSelf();
  container.Bind<Porta>().AsInterfaces();
  container.Bind<SystemStateManager>().AsInterfacesAndSelf();
  container.Bind<PatchUpdateManager>().AsInterfacesAndSelf();
  container.Bind<GameStarter>().AsInterfacesAndSelf();
  container.Bind<FeatureFlagService>().AsInterfacesAndSelf();
  container.Bind<LogInNativeService>().AsInterfacesAndSelf();
  container.Bind<CollectibleNativeService>().AsInterfacesAndSelf();
  container.Bind<CollectibleService>().AsInterfacesAndSelf();
  container.Bind<OpenUrlHandler>().AsInterfaces();
  container.Bind<OpenUrlAbsoluteHandler>().AsInterfaces();
  container.Bind<SavePlayerPrefsHandler>().AsInterfaces();
  container.Bind<PanelHandler>().AsInterfaces();
  container.Bind<EventActionRouter>().AsInterfaces();
  container.Bind<LocalDbContext>().As<ISettingDataLoader, IInitializable>();
  container.Bind<UpdatableRepository<StoryInfoModel>>().As<IUpdatableRepository<StoryInfoModel>>();
  container.Bind<UpdatableRepository<UserInfoModel>>().As<IUpdatableRepository<UserInfoModel>>();
  container.Bind<RangeChecker>().AsInterfacesAndSelf();
  container.Bind<UIStateService>().AsInterfacesAndSelf();
  container.Bind<MainSceneObjectManager>().AsSelf();
  container.Bind<AppStartUISubManager>().AsInterfacesAndSelf();
  container.Bind<AssetBundleUISubManger>().AsInterfacesAndSelf();
  container.Bind<UIManager>().AsInterfacesAndSelf();
  container.Bind<SceneLoader>().AsSelf();
  container.Bind<DownloadCanvasHandler>().AsInterfacesAndSelf();
  container.Bind<ToastManager>().AsInterfacesAndSelf();
  container.Bind<AssetBundleManager>().AsInterfacesAndSelf();
  container.Bind<DependentStorybooksProvider>().AsInterfacesAndSelf();
  container.Bind<LocaleUpdateCommandGenerator>().AsInterfacesAndSelf();
  container.Bind<AssetBundleUpdateCommandGenerator>().AsInterfacesAndSelf();
  container.Bind<ConfigUpdateCommandGenerator>().AsInterfacesAndSelf();
  container.Bind<LocationProvider>().AsInterfacesAndSelf();
  if (AppSymbols::Environment() != EnvironmentEnum::PRODUCTION) {
    container.Bind<UserDebugTabManager>().AsInterfacesAndSelf();
    container.Bind<GpsDebugTabManager>().AsInterfacesAndSelf();
    // Without it the storybook's own tools would be out of reach.
    container.Bind<StoryBookDebugTabManager>().AsInterfacesAndSelf();
  }
  // With the symbol set, this binding gives the plain manager to the decorator alone, and other
  // classes that ask for the decorator's interfaces get the decorator. Transient gives each such
  // injection a manager of its own. Without the symbol the plain manager is open to any class.
  if (AppSymbols::DebugSymbols().DEBUG_ADOBE_ANALYTICS) {
    container.Bind<AAManager>()
        .As<IAAManager, AAManager>()
        .WhenInjectedInto<DebugAAManagerDecorator>()
        .Transient();
    container.Bind<DebugAAManagerDecorator>().AsInterfacesAndSelf();
  } else {
    container.Bind<AAManager>().AsInterfacesAndSelf();
  }
  container.Bind<NativeApiManager>().AsInterfacesAndSelf();

  // One branch runs, and each supplies the same seven roles: config loader, app-init loader, asset
  // loader, availability checker, permissions, gallery and share. A role added to one branch is
  // needed in the others too, or a service that depends on it resolves in one kind of run and
  // fails in another.
  const auto runtime = PlatformRuntime::Runtime();
  if (runtime == RuntimeEnum::Editor) {
    InstallEditorRuntimeBindings(container);
  } else if (runtime == RuntimeEnum::Standalone) {
    InstallStandaloneRuntimeBindings(container);
  } else if (runtime == RuntimeEnum::Embedded) {
    InstallEmbeddedRuntimeBindings(container);
  } else {
    throw ArgumentOutOfRangeError("The runtime is none of editor, standalone and embedded.");
  }

  container.Bind<SubSceneObjectManager>().AsSelf();
  container.Bind<UserSettingService>().AsInterfacesAndSelf();
  StorybookSettingInstall(container);
}

// The two symbols are independent. With both LOAD_LOCAL_CONFIGS and LOAD_FROM_ASSET_BUNDLES on,
// for example, configs come through LocalConfigLoader while assets come through
// AssetBundleAssetLoader, as in a standalone run.
void VantorProjectInstaller::InstallEditorRuntimeBindings(Container& container) {
  container.Bind<EditorServiceAvailabilityChecker>().AsInterfacesAndSelf();
  container.Bind<EditorPermissionService>().AsInterfacesAndSelf();
  container.Bind<EditorGalleryService>().AsInterfacesAndSelf();
  container.Bind<EditorShareService>().AsInterfacesAndSelf();
  const auto symbols = AppSymbols::ProjectSymbols();
  if (symbols.LOAD_LOCAL_CONFIGS) {
    container.Bind<LocalConfigLoader>().AsInterfaces();
    container.Bind<LocalAppInitLoader>().AsInterfacesAndSelf();
  } else {
    container.Bind<ConfigLoader>().AsInterfaces();
    container.Bind<AppInitLoader>().AsInterfacesAndSelf();
  }
  if (symbols.LOAD_FROM_ASSET_BUNDLES) {
    container.Bind<AssetBundleAssetLoader>().AsInterfaces();
  } else {
    container.Bind<EditorAssetLoader>().AsInterfaces();
  }
}

// The project symbols play no part here: both phones get the same config, app-init and asset
// loaders, and the platform picks just the four device services.
void VantorProjectInstaller::InstallStandaloneRuntimeBindings(Container& container) {
  container.Bind<ConfigLoader>().AsInterfaces();
  container.Bind<AppInitLoader>().AsInterfacesAndSelf();
  container.Bind<AssetBundleAssetLoader>().AsInterfaces();
  const auto platform = PlatformRuntime::Platform();
  if (platform == PlatformEnum::iOS) {
    container.Bind<iOSServiceAvailabilityChecker>().AsInterfacesAndSelf();
    container.Bind<iOSPermissionService>().AsInterfacesAndSelf();
    container.Bind<iOSDeviceGalleryService>().AsInterfacesAndSelf();
    container.Bind<iOSDeviceShareService>().AsInterfacesAndSelf();
  } else if (platform == PlatformEnum::Android) {
    container.Bind<AndroidServiceAvailabilityChecker>().AsInterfacesAndSelf();
    container.Bind<AndroidPermissionService>().AsInterfacesAndSelf();
    container.Bind<AndroidDeviceGalleryService>().AsInterfacesAndSelf();
    container.Bind<AndroidDeviceShareService>().AsInterfacesAndSelf();
  } else {
    throw Error("Invalid platform");
  }
}

// An embedded run binds what a standalone one does, and so accepts the same two platforms.
void VantorProjectInstaller::InstallEmbeddedRuntimeBindings(Container& container) {
  InstallStandaloneRuntimeBindings(container);
}

void VantorProjectInstaller::StorybookSettingInstall(Container& container) {
  const auto& setting = _userGlobalSettingProvider->GetUserGlobalSetting();
  const auto& config = setting->StoryBookConfig;
  // Tested before the first storybook binding, because the steps below read the config.
  if (!config) {
    throw InvalidOperationError("The storybook scene is loaded before a storybook was chosen.");
  }
  // The setting object itself is bound, and GameStarter reads StoryBookConfig from it later to see
  // whether the storybook has been forgotten meanwhile.
  container.BindInstance(setting);
  // A new object made from the language as it is now: giving the setting another language later
  // does not change this one.
  container.BindInstance(Make<Language>(setting->Language));
  container.BindInstance(config);
  // The storybook's image targets name their datasets by the loose files that it downloads.
  if (auto* const session = FindAppWide<TrackingSession>()) {
    session->datasetFolder = DownloadFolderOf(config->ArWorldName().value_or(""));
  }
  // A storybook without one of the two has no screens of that kind, which its UI manager reports.
  const auto orEmpty = [](const Ref<UiModel>& model) { return model ? model : Make<UiModel>(); };
  // Both models are bound as IUiPathDbDataModel, so only the id tells them apart, and a consumer
  // has to ask with exactly the same text.
  container.BindInstance<IUiPathDbDataModel>(orEmpty(config->GetUiModel())).WithId("UIModel");
  container.BindInstance<IUiPathDbDataModel>(orEmpty(config->PreDownloadUiModel()))
      .WithId("PreDownloadUIModel");

  // A storybook without a module list is still composed with the bindings above; the two cases
  // differ only in how they are logged.
  const auto& dependencies = config->Dependencies();
  if (!dependencies) return Logger::Warn("Dependencies is null");
  if (!dependencies->BindingModules) return Logger::Log("BindingModules is null");
  // Modules run in the order of the list, so of two that offer the same service the earlier one
  // binds it. For the list ARInstall, Foo, GamificationOptInstall the first is installed, Foo logs
  // an error and is passed over, and the third is still installed.
  for (const auto& name : *dependencies->BindingModules) {
    if (const auto kind = VantorDependencyResolver::ResolveBindingModule(name)) {
      // The installer dies at the end of this statement, so a module must leave nothing in the
      // container that refers back to it.
      kind()->Install(container);
    }
  }
}

// The host hears of the module before the game starter runs. StartApplication does not wait for
// the update, so the background is hidden while an update may still be going on.
void VantorProjectInstaller::OnStart() {
  NativeMessageBroker::Instance().SendMessageToNative(
      MessageJson(std::string(NativeMessageConstants::Outgoing::UnityInitialized), ""));
  const auto container = Scopes::Above(Owner());
  container->Resolve<GameStarter>()->StartApplication();
  if (const auto background = NativeMessageReceiver::instance()->BackgroundController) {
    background->Deactivate();
  }
}

// Optional leaves the reference null where no UI manager is bound, which the composition below
// tests.
void FaceLandmarkSceneInstaller::Inject(const Injector& inject) { inject.Optional(_uiManager); }

// Composition serves as the moment to act: nothing is bound. The closing is not awaited, so the
// scene can go on while the panel is still on its way out.
void FaceLandmarkSceneInstaller::InstallBindings(Container& /*container*/) {
  Log::Info("FaceLandmarkSceneInstaller InstallBindings");
  if (_uiManager) _uiManager->CloseTopPanel().Forget();
}

}  // namespace miravo
