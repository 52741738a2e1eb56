/*
 * Gives tests of area widgets a scene in which one area is tracked without a camera. Small doubles
 * replace the AR session, the effects, the area factory and the system state, while the AR status,
 * the magic tracking and the tracking service are the real ones, all bound in one container.
 * StartArea runs the real service, which gets its area from the factory here; from then on tests
 * report states through the status manager and read the outcome through the accessors. Accessors
 * that reach the area, such as ValidFilters, need StartArea first.
 */
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ar/area/AreaTargetDataProvider.h"
#include "ar/area/AreaTargetTrackingService.h"
#include "ar/area/IAreaTarget.h"
#include "ar/area/IAreaTargetFactory.h"
#include "ar/direction/IEffectDirectionProvider.h"
#include "ar/editions/IGameManager.h"
#include "ar/effects/ArMagicTrackingService.h"
#include "ar/effects/IArEffectHandler.h"
#include "ar/filters/LensViewFilterProvider.h"
#include "ar/session/IARService.h"
#include "ar/state/ArStatusManager.h"
#include "ar/state/ISystemStateManager.h"
#include "content/config/ConfigSchema.h"
#include "content/config/IConfigLoader.h"
#include "hostbridge/messaging/HostLifeCycleEventSignalBus.h"
#include "lensview/LensViewComponents.h"
#include "lensview/LensViewDoubles.h"
#include "lensview/capture/IScreenShotService.h"
#include "lensview/capture/IVideoRecordService.h"
#include "lensview/signage/ISelvikSignageController.h"
#include "lensview/signals/LensViewStateHandler.h"
#include "lensview/signals/UiSignalBus.h"
#include "platform/media/MediaComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/pictures/PictureFiles.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/controls/Carousel.h"
#include "shell/lifecycle/ToBeFixedCleaner.h"
#include "support/FixedDirections.h"
#include "support/FixedSignage.h"
#include "ui/UiTest.h"

namespace miravo {

/// A state that reports are written into, and raised, as the real one does.
struct SystemStates : Service<ISystemStateManager> {
  SystemState CurrentState() const override { return current; }
  SystemState PreviousState() const override { return previous; }
  // Both fields are written before the event is raised, so a listener that asks for the state gets
  // the new one. From Menu, a report of Active raises (Active, Menu). A repeated report is raised
  // too, with both values equal.
  void ReportSystemStateChange(SystemState state) override {
    previous = std::exchange(current, state);
    reports.push_back(state);
    OnSystemStateChanged.Raise(current, previous);
  }
  SystemState current = SystemState::Menu;
  SystemState previous = SystemState::Menu;
  std::vector<SystemState> reports;
};

/// Where the effect lies is what the test sets.
struct Directions : FixedDirections {
  // Begins with the effect straight ahead and tracked, so a test sets a direction only when it
  // wants the effect elsewhere.
  Directions() {
    effect = SignageDirection::Forward;
    isTrackingEffect = true;
  }
};

// Starting and stopping do no work, so the tracking service can run through its start without a
// device.
struct Session : Service<IARService> {
  Task<> StartService() override { return {}; }
  Task<> StopService() override { return {}; }
};

struct EffectHandler : Service<IArEffectHandler> {
  void SetTargetTrackingViewTransform() override {}
  void SetAreaTarget(Ref<SceneObject>) override {}
};

/// Counts the signals that the test listens to.
struct Counter : Object {
  void Count() { ++count; }
  void Note(int index) { indices.push_back(index); }
  int count = 0;
  std::vector<int> indices;
};

/// The area target that the tracking service holds: it keeps its model and answers with the
/// enabled effects that the test gives it.
class TestAreaTarget : public Component, public IInjectable, public IAreaTarget {
 public:
  void Inject(const Injector&) override {}
  const Ref<miravo::AreaTargetModel>& AreaTargetModel() const override { return _model; }
  Ref<SceneObject> gameObj() const override { return &Owner(); }
  // Destroys the whole object, and this component with it.
  void DestroyObj() override { Owner().Destroy(); }
  // Keeps the model, which ValidFilters reads later, and ignores the filters.
  void Init(Ref<miravo::AreaTargetModel> model, AreaFilters) override { _model = std::move(model); }
  void StopArTracking() override {}
  void StartArTracking() override {}
  // A filter that the test has not entered answers 0, the first effect. With {"fireworks", 2}
  // entered, fireworks gives 2 and lumi gives 0.
  int GetEnabledEffectIndex(const std::string& arFilterId) const override {
    const auto found = enabledEffects.find(arFilterId);
    return found == enabledEffects.end() ? 0 : found->second;
  }
  // Does not touch enabledEffects: a widget that changes the effect still reads the old index
  // until the test sets a new one.
  void ChangeSelectedEffect(int) override {}
  void ToggleOffEffect() override {}
  void ToggleOnEffect() override {}
  void OnTargetFound() override {}
  void OnTargetLost() override {}
  Task<> InstantiateEffects() override { return {}; }

  std::map<std::string, int> enabledEffects;

 private:
  Ref<miravo::AreaTargetModel> _model;
};

/// Makes the area's object with the edition's component, without a dataset or a base model.
struct Factory : Service<IAreaTargetFactory> {
  explicit Factory(Container* container) : container(container) {}
  Task<AreaTargetTrackable> Instantiate(Ref<AreaTargetModel> model, AreaTargetAdder add) override {
    // The adder puts the component of the edition on the new object, so this factory need not know
    // its type.
    const Ref<IAreaTarget> target = add(*SceneObject::Create("Area"), *container);
    // The model is set before the target is handed out, so whoever receives it can ask for the
    // model at once.
    target->Init(model, {});
    // The default filter is read at this moment; changing defaultFilterId afterwards does not
    // alter a target already made.
    return TaskOf(AreaTargetTrackable{defaultFilterId, target});
  }
  // Not owned. The fixture passes the container of its base class, which is built before the
  // factory member and destroyed after it.
  Container* container;
  std::string defaultFilterId;
};

/// One area with three magics; the fireworks have three effects to choose from.
constexpr std::string_view kAreaSettings = R"({
  "AreaTargets": {"plaza": {"SupportedArFilterIds": ["lumi", "lanterns", "fireworks"]}},
  "ArFilters": {
    "lumi": {"Id": "lumi", "FilterName": "Lumi", "IconImagePath": "Icons/Lumi.png",
             "PreviewImagePath": "Previews/Lumi.png", "PreviewVideoPath": "Previews/Lumi.mp4"},
    "lanterns": {"Id": "lanterns", "FilterName": "Lanterns",
                 "PreviewImagePath": "Previews/Lanterns.png"},
    "fireworks": {"Id": "fireworks", "FilterName": "Fireworks", "ArEffectSelectionEnable": true,
                  "PreviewVideoPath": "Previews/Fireworks.mp4",
                  "ArEffects": [{"IconPath": "Icons/Red.png", "EffectPath": "Fx/Red"},
                                {"IconPath": "Icons/Gold.png", "EffectPath": "Fx/Gold"},
                                {"IconPath": "Icons/Blue.png", "EffectPath": "Fx/Blue"}]}}})";

// The world's name is "magic" for tests of the venue's widgets as well; those choose their edition
// by the components they build.
constexpr std::string_view kAreaStorybook = R"({
  "ArWorldName": "magic",
  "ResourcesDbModel": {"ResourceDownloadCanvasPath": "Init/AppInit"},
  "UiModel": {"Prefix": "Ui/", "PrefabMapping": {"CHOOSE_MAGIC_PANEL": "Choose",
                                                 "INTRODUCTION_PAGE": "Intro"}},
  "PreDownloadUiModel": {"Prefix": "Pre/", "PrefabMapping": {}}})";

/// The storybook scene of an area edition with the real tracking service, magic tracking, AR
/// status and data provider, over one area target that is tracked without a camera.
class AreaWidgetsTest : public UiTest {
 protected:
  AreaWidgetsTest() : UiTest(kAreaStorybook) {
    // The component types have to be registered before a prefab that names them is made.
    RegisterRenderComponents();
    RegisterMediaComponents();
    RegisterLensViewComponents();
    AppWide<ComponentRegistry>().Add<TestAreaTarget>();
    _configs->Set<RududAvurSettingDataRepositoryModel>(std::string(kAreaSettings));
    // An empty object leaves the model at its default values.
    _configs->Set<LensViewSettingDataModel>("{}");
    for (const char* icon : {"Icons/Lumi.png", "Icons/Red.png", "Icons/Gold.png", "Icons/Blue.png",
                             "Previews/Lumi.png", "Previews/Lanterns.png"}) {
      // Real PNG files of 2 by 2 pixels, so that loading these pictures succeeds. The preview
      // videos named in the settings get no file.
      WriteFile(icon, EncodePng(Bitmap(2, 2)));
    }

    Container& c = *_container;
    c.BindInstance<IConfigLoader>(_configs);
    c.BindInstance<IPorta>(Make<HoldingPorta>());
    c.BindInstance<ISystemStateManager>(_system);
    c.BindInstance<IEffectDirectionProvider>(_directions);
    c.BindInstance<IARService>(Make<Session>());
    c.BindInstance<IArEffectHandler>(Make<EffectHandler>());
    c.BindInstance<ISelvikSignageController>(_signage);
    c.BindInstance<IScreenShotService>(_shots);
    c.BindInstance<IVideoRecordService>(_recorder);
    c.BindInstance<IGameManager>(_edition);
    c.BindInstance<IAreaTargetFactory>(_factory);
    // Built by hand on the same _system that the tests hold, so a system state reported there is
    // the one it works with.
    c.BindInstance(Make<LensViewStateHandler>(nullptr, _system));
    // Bound under its class as well as its interfaces: widgets may ask for an interface while
    // Status() below resolves the class.
    c.Bind<ArStatusManager>().AsInterfacesAndSelf();
    c.Bind<LensViewFilterProvider>();
    c.Bind<AreaTargetDataProvider>().AsInterfacesAndSelf();
    c.Bind<ArMagicTrackingService>().AsInterfacesAndSelf();
    c.Bind<HostLifeCycleEventSignalBus>();
    c.Bind<ToBeFixedCleaner>().AsInterfacesAndSelf();
    c.Bind<AreaTargetTrackingService>().AsInterfacesAndSelf();
    c.Bind<UiSignalBus>().AsInterfacesAndSelf();
  }

  /// Starts the scene and tracks the plaza, with `defaultFilterId` selected.
  void StartArea(std::string defaultFilterId = "") {
    // Set before the service starts, since the factory reads it while the area is being made. An
    // empty id leaves no lens selected.
    _factory->defaultFilterId = std::move(defaultFilterId);
    Start();
    // The type given here decides which component the factory's adder creates, and Area() relies
    // on it for its cast.
    Await(Tracking()->StartService<TestAreaTarget>());
  }

  Ref<ArStatusManager> Status() const { return _container->Resolve<ArStatusManager>(); }
  Ref<AreaTargetTrackingService> Tracking() const {
    return _container->Resolve<AreaTargetTrackingService>();
  }
  Ref<TestAreaTarget> Area() const {
    return Tracking()->GetCurrentAreaTarget().As<TestAreaTarget>();
  }
  Ref<UiSignalBus> Bus() const { return _container->Resolve<UiSignalBus>(); }
  Ref<LensViewStateHandler> LensState() const {
    return _container->Resolve<LensViewStateHandler>();
  }
  // Refers to the string inside the live status, so a test that wants to compare before and after
  // has to copy it.
  const std::string& Selected() const { return Status()->CurrentStatus()->SelectedFilterId; }
  AreaFilters ValidFilters() {
    return Await(_container->Resolve<AreaTargetDataProvider>()->GetValidSupportedArFilters(
        Area()->AreaTargetModel()));
  }
  /// An object made from the template "NAME.prefab" through the container, on the canvas.
  Ref<SceneObject> Made(std::string_view name) {
    // The result of Find is dereferenced, so the prefab's file has to be written before this call.
    return _container->Instantiate(*Resources().Find<Template>(std::string(name) + ".prefab"),
                                   _canvas);
  }
  // Goes through the real status manager, so widgets that listen to the status hear it as they
  // would in the app.
  void Report(ArTrackingState state) { Status()->ReportTrackingStateChange(state); }
  // Raises the click on the button itself, with no pointer or hit test, so a cell can be tapped
  // even when it is scrolled out of view. The object must have a Button.
  static void Tap(const SceneObject& object) { object.GetComponent<Button>()->OnClick.Raise(); }

  // These are made after the base class and before the constructor's body, which binds them; the
  // tests keep the same objects to set and to inspect.
  Ref<TextConfigs> _configs = Make<TextConfigs>();
  Ref<SystemStates> _system = Make<SystemStates>();
  Ref<Directions> _directions = Make<Directions>();
  Ref<FixedSignage> _signage = Make<FixedSignage>();
  Ref<Shots> _shots = Make<Shots>();
  Ref<Recorder> _recorder = Make<Recorder>();
  Ref<Edition> _edition = Make<Edition>();
  Ref<Factory> _factory = Make<Factory>(_container.Get());
};

}  // namespace miravo
