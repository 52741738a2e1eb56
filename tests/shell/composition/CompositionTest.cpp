/*
 * Checks which services a module name, a build setting or a storybook's config binds, and from
 * which container a spawned object is injected. The module tests install modules by name into an
 * empty container and mostly ask whether a type is bound, without making the service. The
 * storybook tests go a level further: they fill a project container with the settings and the UI,
 * run the storybook installer on a child of it and resolve from that child. Settings reach the
 * installers through a file, so it has to be written before the installer that reads it is run.
 * Containers made by hand are disposed at the end of the test or by the fixture's destructor.
 */
#include "ar/area/AreaTargetDataProvider.h"
#include "ar/area/AreaTargetFactory.h"
#include "ar/area/AreaTargetTrackingService.h"
#include "ar/camera/ArEngineExposureController.h"
#include "ar/camera/CameraRigInstance.h"
#include "ar/camera/PostProcessProfile.h"
#include "ar/direction/EffectDirectionProvider.h"
#include "ar/direction/LegacyEffectDirectionProvider.h"
#include "ar/editions/RududAvurGameManager.h"
#include "ar/editions/SelvikGameManager.h"
#include "ar/effects/ArEffectHandler.h"
#include "ar/effects/ArMagicTrackingService.h"
#include "ar/effects/SelvikArEffectHandler.h"
#include "ar/filters/LensViewFilterProvider.h"
#include "ar/session/ArEngineLifecycle.h"
#include "ar/state/ArStatusManager.h"
#include "ar/sun/ISunConditionService.h"
#include "ar/sun/SunConditionService.h"
#include "ar/zones/SelvikValidViewAreaManager.h"
#include "content/ContentComponents.h"
#include "content/bundles/AppVersionModel.h"
#include "content/resources/UiComponent.h"
#include "debug/menu/CustomDebugger.h"
#include "debug/tabs/DebugTabManagers.h"
#include "gameplay/actions/IEventActionRouter.h"
#include "hostbridge/analytics/AAManager.h"
#include "hostbridge/analytics/DebugAAManagerDecorator.h"
#include "lensview/signage/SelvikSignageController.h"
#include "lensview/signals/CameraStateHandler.h"
#include "lensview/signals/LensViewStateHandler.h"
#include "lensview/signals/UiSignalBus.h"
#include "platform/inject/Scopes.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/drawing/Camera.h"
#include "platform/scene/SceneManager.h"
#include "shell/ShellComponents.h"
#include "shell/composition/DiContainerResolver.h"
#include "shell/composition/DiContainerSpawners.h"
#include "shell/composition/RootInstaller.h"
#include "shell/composition/VantorDependencyResolver.h"
#include "shell/composition/VantorProjectInstaller.h"
#include "shell/lifecycle/ToBeFixedCleaner.h"
#include "shell/sound/SoundManager.h"
#include "shell/startup/UserGlobalSetting.h"
#include "support/ConfigTest.h"

namespace miravo {
namespace {

/// Says which container injected it.
class ContainerProbe : public Component, public IInjectable {
 public:
  // The container resolves to itself, so the field can afterwards be compared with the project's
  // or a scene's container.
  void Inject(const Injector& inject) override { inject(container); }
  Ref<Container> container;
};

class CompositionTest : public ConfigTest {
 protected:
  // The JSON texts below name components by their type names, so the components are registered
  // before the first text is built. The probe is written as a prefab file because the spawner test
  // loads it through the resources.
  CompositionTest() {
    RegisterRenderComponents();
    RegisterShellComponents();
    RegisterContentComponents();
    AppWide<ComponentRegistry>().Add<ContainerProbe>();
    WriteFile("Probe.prefab", R"({"name": "Probe", "ContainerProbe": {}})");
  }

  // Installs the modules in the order of the list. A name that resolves to no module is passed
  // over, so one unknown name does not keep the later ones from being installed; the resolver logs
  // an error for it.
  static void Install(Container& container, const std::vector<std::string>& modules) {
    for (const auto& name : modules) {
      if (const auto kind = VantorDependencyResolver::ResolveBindingModule(name)) {
        kind()->Install(container);
      }
    }
  }

  /// The root installer's bindings, as the build settings say.
  void InstallRoot(std::string_view environment, Container& container) {
    // The doubled braces are the format's way to write single ones: for DEVELOPMENT the file reads
    // {"Environment": "DEVELOPMENT"}. It is written before the installer is built and run, so that
    // the bindings follow it.
    WriteFile("Settings.json", Format(R"({{"Environment": "{0}"}})", environment));
    Build(R"({"name": "Project", "RootInstaller": {}})")
        ->GetComponent<RootInstaller>()
        ->InstallBindings(container);
  }
};

// A name that differs by case or by a trailing space resolves to nothing, and so does the empty
// one. Each of them logs one error that quotes the name exactly as it was given, in the order of
// the lookups.
TEST_F(CompositionTest, ModuleNamesAreMatchedExactly) {
  for (const char* name : {"ARInstall", "ImageTrackingOptInstall", "RududAvurOptInstall",
                           "SelvikOptInstall", "CollectibleOptInstall", "GamificationOptInstall"}) {
    EXPECT_TRUE(VantorDependencyResolver::ResolveBindingModule(name)) << name;
  }
  for (const char* name : {"selvikoptinstall", "SelvikOptInstall ", ""}) {
    EXPECT_FALSE(VantorDependencyResolver::ResolveBindingModule(name)) << name;
  }
  EXPECT_THAT(TakeErrors(), ElementsAre("Unknown binding module while Resolving: selvikoptinstall",
                                        "Unknown binding module while Resolving: SelvikOptInstall ",
                                        "Unknown binding module while Resolving: "));
}

// The session and the exposure controller are expected together, from ARInstall alone, which is
// why one column serves both. Sun condition and sound are independent of each other: image
// tracking binds sound without the sun, gamification the sun without sound.
TEST_F(CompositionTest, EachModuleBindsItsOwnServices) {
  const struct {
    const char* module;
    bool bindsSunCondition;
    bool bindsSound;
    bool bindsArSession;
    bool bindsPostProcess;
  } cases[] = {{"ARInstall", false, false, true, false},
               {"ImageTrackingOptInstall", false, true, false, false},
               {"RududAvurOptInstall", true, true, false, false},
               {"SelvikOptInstall", true, true, false, true},
               {"GamificationOptInstall", true, false, false, false}};
  for (const auto& [module, bindsSunCondition, bindsSound, bindsArSession, bindsPostProcess] :
       cases) {
    // Each row gets a container of its own, as a binding left by the previous module would satisfy
    // the next row's check.
    const auto container = Make<Container>();
    Install(*container, {module});
    EXPECT_EQ(container->Binds<SunConditionService>(), bindsSunCondition) << module;
    EXPECT_EQ(container->Binds<SoundManager>(), bindsSound) << module;
    EXPECT_EQ(container->Binds<ArEngineLifecycle>(), bindsArSession) << module;
    EXPECT_EQ(container->Binds<ArEngineExposureController>(), bindsArSession) << module;
    EXPECT_EQ(container->Binds<PostProcessProfile>(), bindsPostProcess) << module;
    container->Dispose();
  }
}

// The directions come in two forms, one for area targets and one for image targets, and no module
// binds both. The lens view's state goes with the area editions, the camera's state with image
// tracking.
TEST_F(CompositionTest, EachEditionBindsItsDirectionsAndLensViewState) {
  const struct {
    const char* module;
    bool bindsAreaDirections;
    bool bindsImageDirections;
    bool bindsSignals;
    bool bindsLensViewState;
    bool bindsCameraState;
  } cases[] = {{"ARInstall", false, false, false, false, false},
               {"ImageTrackingOptInstall", false, true, false, false, true},
               {"RududAvurOptInstall", true, false, true, true, false},
               {"SelvikOptInstall", true, false, true, true, false},
               {"GamificationOptInstall", false, false, true, false, false}};
  for (const auto& c : cases) {
    const auto container = Make<Container>();
    Install(*container, {c.module});
    // The status manager has no column of its own, as it is expected wherever either form of
    // direction is: for image tracking and the two area editions, but not for ARInstall or
    // gamification.
    const bool hasDirections = c.bindsAreaDirections || c.bindsImageDirections;
    EXPECT_EQ(container->Binds<ArStatusManager>(), hasDirections) << c.module;
    EXPECT_EQ(container->Binds<EffectDirectionProvider>(), c.bindsAreaDirections) << c.module;
    EXPECT_EQ(container->Binds<LegacyEffectDirectionProvider>(), c.bindsImageDirections)
        << c.module;
    EXPECT_EQ(container->Binds<UiSignalBus>(), c.bindsSignals) << c.module;
    EXPECT_EQ(container->Binds<LensViewStateHandler>(), c.bindsLensViewState) << c.module;
    EXPECT_EQ(container->Binds<CameraStateHandler>(), c.bindsCameraState) << c.module;
    // The std::string makes this a comparison of text; two plain character pointers would be
    // compared by address.
    EXPECT_EQ(container->Binds<LensViewFilterProvider>(), c.module == std::string("ARInstall"))
        << c.module;
    container->Dispose();
  }
}

// Both area editions bind the same four tracking services. The rest hangs on one flag: the venue
// edition replaces the game manager and the effect handler by its own, and adds the view areas and
// the signage, which have no counterpart in the other edition.
TEST_F(CompositionTest, EachAreaEditionBindsItsOwnManagerHandlerAndZones) {
  const struct {
    const char* module;
    bool isVenue;
  } cases[] = {{"RududAvurOptInstall", false}, {"SelvikOptInstall", true}};
  for (const auto& c : cases) {
    const auto container = Make<Container>();
    Install(*container, {c.module});
    EXPECT_TRUE(container->Binds<AreaTargetTrackingService>()) << c.module;
    EXPECT_TRUE(container->Binds<ArMagicTrackingService>()) << c.module;
    EXPECT_TRUE(container->Binds<AreaTargetFactory>()) << c.module;
    EXPECT_TRUE(container->Binds<AreaTargetDataProvider>()) << c.module;
    EXPECT_EQ(container->Binds<RududAvurGameManager>(), !c.isVenue) << c.module;
    EXPECT_EQ(container->Binds<ArEffectHandler>(), !c.isVenue) << c.module;
    EXPECT_EQ(container->Binds<SelvikGameManager>(), c.isVenue) << c.module;
    EXPECT_EQ(container->Binds<SelvikArEffectHandler>(), c.isVenue) << c.module;
    EXPECT_EQ(container->Binds<SelvikValidViewAreaManager>(), c.isVenue) << c.module;
    EXPECT_EQ(container->Binds<SelvikSignageController>(), c.isVenue) << c.module;
    container->Dispose();
  }
}

// A binding is found under the types it was bound as. The concrete provider is there but its
// interface is not, so a class that asks this container for IAreaTargetDataProvider gets none from
// this module.
TEST_F(CompositionTest, TheGamificationModuleBindsTheAreaTargetsAsThemselvesOnly) {
  const auto container = Make<Container>();
  Install(*container, {"GamificationOptInstall"});
  EXPECT_TRUE(container->Binds<AreaTargetDataProvider>());
  EXPECT_FALSE(container->Binds<IAreaTargetDataProvider>());
  container->Dispose();
}

// The list overlaps on purpose: three modules that share services, one of them installed a second
// time, and a name that no module has.
TEST_F(CompositionTest, AServiceThatSeveralModulesBindIsBoundOnce) {
  const auto container = Make<Container>();
  // The services are resolved here and not just looked up, so the container is given a config
  // loader first.
  container->BindInstance(MakeLoader()).As<IConfigLoader>();
  Install(*container, {"RududAvurOptInstall", "SelvikOptInstall", "GamificationOptInstall",
                       "RududAvurOptInstall", "Unknown"});
  // Drops the error logged for "Unknown"; the wording of such errors is checked by the test of the
  // module names.
  TakeErrors();
  // By the tables above, four of the five installs bring a sun condition and a signal bus, and
  // still each list has a single entry. A second entry would mean two instances that do not share
  // their state.
  EXPECT_EQ(container->ResolveAll<ISunConditionService>().size(), 1u);
  EXPECT_EQ(container->ResolveAll<IUiSignalBus>().size(), 1u);
  container->Dispose();
}

TEST_F(CompositionTest, TheCollectibleModuleSwitchesTheArCameraOff) {
  // The rig has to be there before the module is installed, because the install itself reaches for
  // the camera: nothing is resolved and no frame runs between the install and the check. The rig
  // names its camera by the name of the child object, "AR".
  const auto rig = Build(R"({"name": "Rig", "CameraRigInstance": {"ARCamera": "AR"},
                             "children": [{"name": "AR", "Camera": {}}]})");
  const auto camera = rig->Find("AR")->GetComponent<Camera>();
  const auto container = Make<Container>();
  Install(*container, {"CollectibleOptInstall"});
  EXPECT_FALSE(camera->IsEnabled());
  container->Dispose();
}

// The scene spawner and the custom debugger depend on the environment, the cleaner does not.
TEST_F(CompositionTest, ADevelopmentBuildGetsTheSceneSpawner) {
  const auto container = Make<Container>();
  InstallRoot("DEVELOPMENT", *container);
  EXPECT_TRUE(container->Binds<SceneContextDiContainerSpawner>());
  EXPECT_TRUE(container->Binds<CustomDebugger>());
  EXPECT_TRUE(container->Binds<ToBeFixedCleaner>());
  container->Dispose();
}

// The cleaner serves as a control: it shows that the installer did run, so the two absent bindings
// are due to the environment.
TEST_F(CompositionTest, AProductionBuildGetsNoSceneSpawner) {
  const auto container = Make<Container>();
  InstallRoot("PRODUCTION", *container);
  EXPECT_FALSE(container->Binds<SceneContextDiContainerSpawner>());
  EXPECT_FALSE(container->Binds<CustomDebugger>());
  EXPECT_TRUE(container->Binds<ToBeFixedCleaner>());
  container->Dispose();
}

// Loads the same scene twice with the spawners kept. The scene spawner has to look its container
// up at each call, since a remembered one would inject new objects from a scene that is gone. The
// project spawner gives the project's container before and after the change.
TEST_F(CompositionTest, TheSceneSpawnerFollowsTheSceneAndTheProjectSpawnerKeepsItsContainer) {
  auto& scopes = AppWide<Scopes>();
  const auto resolver = Make<DiContainerResolver>();
  const auto sceneSpawner = Make<SceneContextDiContainerSpawner>(resolver);
  const auto projectSpawner = Make<ProjectContextDiContainerSpawner>();
  const auto probe = Resources().Load<Template>("Probe");
  // "Inner" lies below the object with the context and "Outer" beside it, for the two lookups
  // through the hierarchy further down.
  constexpr std::string_view kScene = R"([{"name": "SceneContext", "Context": {},
                                           "children": [{"name": "Inner"}]},
                                          {"name": "Outer"}])";

  LoadScene(kScene);
  const auto sceneContext = AppWide<SceneManager>().Find("SceneContext");
  const auto first = scopes.OfSceneOf(*sceneContext);
  EXPECT_EQ(sceneSpawner->InstantiatePrefabForComponent<ContainerProbe>(*probe)->container, first);
  EXPECT_EQ(projectSpawner->InstantiatePrefab(*probe)->GetComponent<ContainerProbe>()->container,
            scopes.Project());

  LoadScene(kScene);
  const auto second = scopes.OfSceneOf(*AppWide<SceneManager>().Find("SceneContext"));
  // Had both loads the same container, the checks after this one would pass even for a spawner
  // that remembered the first.
  EXPECT_NE(second, first);
  EXPECT_EQ(sceneSpawner->InstantiatePrefabForComponent<ContainerProbe>(*probe)->container, second);
  EXPECT_EQ(projectSpawner->InstantiatePrefab(*probe)->GetComponent<ContainerProbe>()->container,
            scopes.Project());
  // A copy of an object in the scene, as of a row that a panel keeps as its template.
  const auto row = projectSpawner->InstantiatePrefab(*probe);
  // The row's probe already holds the project's container. The copy has to be injected anew, or it
  // would report the container of the object it was copied from.
  EXPECT_EQ(sceneSpawner->InstantiatePrefab(*row)->GetComponent<ContainerProbe>()->container,
            second);
  EXPECT_EQ(projectSpawner->InstantiatePrefab(*row)->GetComponent<ContainerProbe>()->container,
            scopes.Project());

  // The hierarchy finds the context above, or else the scene's; an object that survives scenes
  // has no scene.
  const auto inner = AppWide<SceneManager>().Find("Inner");
  const auto outer = AppWide<SceneManager>().Find("Outer");
  EXPECT_EQ(resolver->LookupContainer(*inner, ContainerSource::Hierarchy), second);
  EXPECT_EQ(resolver->LookupContainer(*outer, ContainerSource::Hierarchy), second);
  const auto survivor = SceneObject::Create("Survivor");
  survivor->KeepAcrossScenes();
  EXPECT_THROW(resolver->LookupContainer(*survivor, ContainerSource::Scene), InjectionError);
  // Where LookupContainer throws for want of a scene, TryResolve returns nothing. The next line
  // gets the same empty answer from a container that exists but lacks the binding, so the result
  // does not tell the two cases apart.
  EXPECT_FALSE(resolver->TryResolve<ToBeFixedCleaner>(*survivor, ContainerSource::Scene));
  EXPECT_FALSE(resolver->TryResolve<ToBeFixedCleaner>(*inner, ContainerSource::Project));
}

/// The storybook installer's bindings for a chosen storybook, without composing a scene.
class StorybookBindingsTest : public CompositionTest {
 protected:
  // Makes the project container with the settings and the UI, then runs the storybook installer on
  // a child of it and returns the child. The config names GamificationOptInstall as its binding
  // module, so what that module binds, such as the sun condition, shows that the config's modules
  // were installed.
  Ref<Container> InstallStorybook(std::string_view settings) {
    WriteFile("Settings.json", settings);
    // Lets go of resources loaded earlier, so that the settings just written are the ones read.
    // This matters where a test installs twice with different settings, as the one for the debug
    // tabs does.
    Resources().ReleaseUnused();
    const auto provider = Make<UserGlobalSettingProvider>();
    provider->UserGlobalSetting->StoryBookConfig = Make<StoryBookConfig>(FromJson<StoryBookConfig>(
        R"({"ArWorldName": "park", "Dependencies": {"BindingModules": ["GamificationOptInstall"]}})"));
    const auto project = Make<Container>();
    project->BindInstance(provider);
    project->BindInstance(
        Build(R"({"name": "UI", "UiComponent": {}})")->GetComponent<UiComponent>());
    const auto installer = Build(R"({"name": "SceneContext", "VantorProjectInstaller": {}})")
                               ->GetComponent<VantorProjectInstaller>();
    // The installer takes its own dependencies from the project container; what it binds goes into
    // the scene container.
    project->Inject(*installer);
    const auto scene = Make<Container>(project);
    // Recorded before the installer runs, because InstallBindings can throw, and the destructor
    // then still disposes both.
    _containers.insert(_containers.end(), {scene, project});
    installer->InstallBindings(*scene);
    return scene;
  }

  // Goes from front to back. As the scene container was stored ahead of its project, the child is
  // disposed before the parent it was made from.
  ~StorybookBindingsTest() override {
    for (const auto& container : _containers) container->Dispose();
  }

  std::vector<Ref<Container>> _containers;
};

// A service that asks for the interface gets the decorator. Asking for the plain AAManager throws,
// so nothing can pass the decorator by through the concrete type unnoticed.
TEST_F(StorybookBindingsTest, WithTheAnalyticsDebuggerOnlyTheDecoratorGetsThePlainRelay) {
  // The platform has to be set before the install: left as it is, the composition ends with
  // "Invalid platform", as the last test shows.
  AppWide<Phone>().platform = PhonePlatform::Android;
  const auto scene = InstallStorybook(R"({"DebugSymbols": {"DEBUG_ADOBE_ANALYTICS": true}})");
  EXPECT_TRUE(scene->Resolve<IAAManager>().As<DebugAAManagerDecorator>());
  EXPECT_THROW(scene->Resolve<AAManager>(), InjectionError);
  EXPECT_TRUE(scene->Binds<SunConditionService>());
}

TEST_F(StorybookBindingsTest, TheStorybookRoutesEachEventActionToItsHandler) {
  AppWide<Phone>().platform = PhonePlatform::iOS;
  const auto scene = InstallStorybook("{}");
  // The version is bound after the install but ahead of the first resolve, so it is there when the
  // handlers are made.
  scene->BindInstance(Make<AppVersionModel>("8.17.0"));
  std::vector<std::string> names;
  for (const auto& handler : scene->ResolveAll<IEventActionHandler>()) {
    names.emplace_back(handler->ActionType());
  }
  // The match is exact in number and order: a handler that is added, dropped or moved has to be
  // changed here too.
  EXPECT_THAT(names, ElementsAre("OpenUrl", "OpenUrlAbsolute", "SavePlayerPrefs", "Panel"));
  EXPECT_TRUE(scene->Resolve<IEventActionRouter>());
}

TEST_F(StorybookBindingsTest, OnlyABuildOutsideProductionGetsTheDebugTabs) {
  AppWide<Phone>().platform = PhonePlatform::Android;
  // Empty settings name no environment and count as a build outside production, so the tabs are
  // there unless production is asked for. The second pass composes anew from the changed file.
  for (const bool isProduction : {false, true}) {
    const auto scene = InstallStorybook(isProduction ? R"({"Environment": "PRODUCTION"})" : "{}");
    EXPECT_EQ(scene->Binds<UserDebugTabManager>(), !isProduction);
    EXPECT_EQ(scene->Binds<GpsDebugTabManager>(), !isProduction);
    EXPECT_EQ(scene->Binds<StoryBookDebugTabManager>(), !isProduction);
  }
}

TEST_F(StorybookBindingsTest, AStandaloneRunWithoutAPhoneSystemIsNotComposed) {
  // Sets no platform, unlike the other tests of this fixture. The error leaves InstallStorybook
  // itself, so no half-bound scene container is returned.
  EXPECT_THAT([&] { InstallStorybook("{}"); }, ThrowsMessage<Error>(HasSubstr("Invalid platform")));
}

}  // namespace
}  // namespace miravo
