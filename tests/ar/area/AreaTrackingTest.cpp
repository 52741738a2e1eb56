/*
 * Runs the area tracking of two editions, called magic and venue here, on painted camera frames. A
 * test puts frames with or without a red square; the session's tracker finds the plaza in them,
 * the tracking service and the status model turn that into states, and the effect handler shows or
 * hides effects by state, viewing direction and, in the venue, zone. The fixtures nest: the base
 * builds the container, and later ones choose the venue's handler or add the game managers with
 * noted steps. StartService has to finish before a test reads the area or its effects.
 */
#include "ar/ArComponents.h"
#include "ar/area/AreaTarget.h"
#include "ar/area/AreaTargetDataProvider.h"
#include "ar/area/AreaTargetFactory.h"
#include "ar/area/AreaTargetTrackingService.h"
#include "ar/area/SelvikAreaTarget.h"
#include "ar/camera/IPostProcessProfile.h"
#include "ar/editions/EditionSteps.h"
#include "ar/editions/RududAvurGameManager.h"
#include "ar/editions/SelvikGameManager.h"
#include "ar/effects/ArEffectDirector.h"
#include "ar/effects/ArEffectHandler.h"
#include "ar/effects/ArMagicTrackingService.h"
#include "ar/effects/SelvikArEffectHandler.h"
#include "ar/imagetarget/ImageEdition.h"
#include "ar/zones/IValidViewAreaManager.h"
#include "lensview/signage/ISelvikSignageController.h"
#include "lensview/signals/UiSignalBus.h"
#include "platform/device/Phone.h"
#include "platform/motion/timeline/TimelineDirector.h"
#include "platform/render/RenderComponents.h"
#include "platform/tracking/session/TrackingSession.h"
#include "shell/lifecycle/IToBeFixedCleaner.h"
#include "shell/startup/UserGlobalSetting.h"
#include "support/FixedDirections.h"
#include "support/FixedSignage.h"
#include "support/tracking/MarkerTracker.h"
#include "ui/UiTest.h"

namespace miravo {
namespace {

// Colour and size must match the line in Plaza.xml below: 230, 20, 30 is #e6141e in hex, and both
// say 0.3. Otherwise the tracker would look for another square than the one painted.
const Marker kPlaza{.name = "Plaza", .color = {230, 20, 30}, .size = 0.3f};

/// Serves each model from its text; a model without one is missing.
struct TextConfigLoader : Service<IConfigLoader> {
  // Keyed by the address of the model's type, so a second Set for the same model replaces its
  // text; a provider that has already read the settings does not see it.
  template <class T>
  void Set(std::string text) {
    texts[&ConfigModelTypeOf<T>()] = std::move(text);
  }
  // Counts the load, waits one frame and only then answers, so callers must run frames to get a
  // result. Without a text, a silent request yields null and any other throws.
  Task<Ref<Object>> GetModelAsync(const ConfigModelType* type, bool silent) override {
    ++loads;
    co_await NextFrame();
    const auto found = texts.find(type);
    if (found != texts.end()) co_return type->parse(found->second, "test");
    if (silent) co_return nullptr;
    throw InvalidDataError("No such configuration in this test.");
  }
  std::map<const ConfigModelType*, std::string> texts;
  int loads = 0;
};

/// Directions that the test sets, and whether the handler gave an effect target.
struct Directions : FixedDirections {
  void SetTrackingTarget(Ref<Transform> target) override { effectTarget = std::move(target); }
  bool IsTrackingArEffectTarget() const override { return static_cast<bool>(effectTarget); }
  Ref<Transform> effectTarget;
};

// Zones with nothing in range; the tests raise OnValidViewAreaChanged by hand and decide through
// the signage whether the visitor stands in one.
struct Zones : Service<IValidViewAreaManager> {
  void SpawnLensCollider() override {}
  const std::vector<Ref<ValidViewArea>>& InRangeList() const override { return inRange; }
  std::vector<Ref<ValidViewArea>> inRange;
};

struct Cleaner : Service<IToBeFixedCleaner> {
  void RegisterGameObject(const Ref<SceneObject>& gameObject) override {
    registered.push_back(gameObject);
  }
  void Clean() override {}
  std::vector<Ref<SceneObject>> registered;
};

/// Three area targets of one plaza: a day model and a night model that hold only with a sun
/// service (there is none here), and "Plaza" without conditions. "Fire" has two effects, the
/// second without a director; "Water" has one that is part of the area model, which only the
/// venue uses; "Missing" is not a magic.
constexpr std::string_view kSettings = R"({
  "AreaTargets": {
    "Day": {"XmlPath": "Plaza", "TargetName": "Plaza", "BaseModelPrefabPath": "Area/Plaza",
            "SupportedArFilterIds": ["Water", "Fire"],
            "Conditions": [{"WeatherConditions": {"DayTime": true}}]},
    "Night": {"XmlPath": "Plaza", "TargetName": "Plaza", "BaseModelPrefabPath": "Area/Plaza",
              "SupportedArFilterIds": ["Water"],
              "Conditions": [{"WeatherConditions": {"NightTime": true}}]},
    "Plaza": {"XmlPath": "Plaza", "TargetName": "Plaza", "BaseModelPrefabPath": "Area/Plaza",
              "SupportedArFilterIds": ["Missing", "Fire", "Water", "Fire"]}},
  "ArFilters": {
    "Fire": {"PositionTag": "FirePos",
             "ArEffects": [{"EffectPath": "Fx/Spark"}, {"EffectPath": "Fx/Flame"}]},
    "Water": {"PositionTag": "WaterPos", "ArEffects": [{"EffectRootTag": "WaterFx"}]}},
  "DefaultSelectedArFilterIndex": 0,
  "ScanningTipTriggerTimeInSeconds": 1, "ScanningErrorTriggerTimeInSeconds": 2})";

/// The magic edition's tracking over a real session whose tracker finds the plaza as a red
/// square, with the real status model, object manager and tag registry.
class AreaTrackingTest : public UiTest {
 protected:
  // Sets up files, settings and bindings, starts the container and resolves the service. The flag
  // picks the effect handler: false binds ArEffectHandler, true binds SelvikArEffectHandler
  // together with the signage and zones. The tracking service itself is not started here, so a
  // test can still replace the settings before the first StartService.
  explicit AreaTrackingTest(bool isVenue = false)
      : UiTest(R"({"ArWorldName": "Park", "UiModel": {"Prefix": "Ui/", "PrefabMapping": {}},
                   "PreDownloadUiModel": {"Prefix": "Pre/", "PrefabMapping": {}}})") {
    RegisterRenderComponents();
    RegisterArComponents();
    AppWide<Phone>().persistentDataPath = Folder();
    AppWide<TrackingSession>().UseTracker(TargetKind::Area, MarkerTrackerLoader());
    // The path is Download, the world's name Park from the UI settings above, then Asset; XmlPath
    // "Plaza" in the settings leads to this file.
    WriteFile("Download/Park/Asset/Plaza.xml", "Plaza #e6141e 0.3\n");
    // FirePos carries a MagicAnchor with a view and an anchor. WaterPos has none, which the magic
    // edition logs as an error; its Fountain is found by the tag WaterFx in the venue.
    WriteFile("Area/Plaza.prefab", R"({"children": [
      {"name": "FirePos", "SceneObjectTag": {"Tags": ["FirePos"]},
       "MagicAnchor": {"ViewingTargetTransform": "View", "EffectAnchorTransform": "Anchor"},
       "children": [{"name": "View"}, {"name": "Anchor"}]},
      {"name": "WaterPos", "SceneObjectTag": {"Tags": ["WaterPos"]}, "children": [
        {"name": "Fountain", "SceneObjectTag": {"Tags": ["WaterFx"]},
         "ArEffectDirector": {}}]}]})");
    // Spark has a director that does not play by itself, so a playing timeline proves the handler
    // started it. Flame below is bare and has no director.
    WriteFile("Fx/Spark.prefab", R"({"ArEffectDirector": {"_playableDirector": ".",
      "_directorPlayOnAwake": false}, "TimelineDirector": {}})");
    WriteFile("Fx/Flame.prefab", "{}");
    _config->Set<RududAvurSettingDataRepositoryModel>(std::string(kSettings));
    _config->Set<LensViewSettingDataModel>("{}");
    _config->Set<ErrorMessageMapping>(R"({"Endpoints": {"UnexpectedError": {"ErrorStatusCodes": {
      "Default": {"ErrorCodes": {"Default": {"Title": "OOPS", "YesButtonText": "OK"}}}}}}})");

    AddCameraRig();
    Container& c = *_container;
    c.BindInstance<IConfigLoader>(_config);
    c.BindInstance(Make<Porta>()).As<IPorta>();
    c.BindInstance(_container);
    c.BindInstance<IToBeFixedCleaner>(_cleaner);
    c.BindInstance<IEffectDirectionProvider>(_directions);
    c.Bind<HostLifeCycleEventSignalBus>();
    c.Bind<SubSceneObjectManager>();
    c.Bind<SystemStateManager>().AsInterfacesAndSelf();
    c.Bind<ArEngineLifecycle>().AsInterfacesAndSelf();
    c.Bind<ArStatusManager>().AsInterfacesAndSelf();
    c.Bind<LensViewFilterProvider>();
    c.Bind<UiSignalBus>().AsInterfacesAndSelf();
    c.Bind<AreaTargetDataProvider>().AsInterfacesAndSelf();
    c.Bind<AreaTargetFactory>().AsInterfacesAndSelf();
    if (isVenue) {
      c.BindInstance<ISelvikSignageController>(_signage);
      c.BindInstance<IValidViewAreaManager>(_zones);
      c.Bind<SelvikArEffectHandler>().AsInterfacesAndSelf();
    } else {
      c.Bind<ArEffectHandler>().AsInterfacesAndSelf();
    }
    c.Bind<ArMagicTrackingService>().AsInterfacesAndSelf();
    c.Bind<AreaTargetTrackingService>().AsInterfacesAndSelf();
    Start();
    _service = _container->Resolve<AreaTargetTrackingService>();
    _status = _container->Resolve<IArStatusManager>();
    _service->OnPreTimeoutAlert.Add(_service.Get(), [this] { _prompts.push_back("tip"); });
    _service->OnSearchTargetTimeout.Add(_service.Get(), [this] { _prompts.push_back("timeout"); });
  }

  /// Runs frames with the scene's ticks, the camera seeing the plaza at a place or not at all.
  void Show(std::optional<Vec3> at, int frames = 1) {
    // For each frame the picture is put first, then the scene runs, then the container ticks, so
    // the services work on the result of that picture. No place paints a picture without the
    // square. Where the plaza has to be found or lost, the tests allow six frames.
    for (int i = 0; i < frames; ++i) {
      AppWide<CameraFrames>().Put(PaintMarker(kPlaza, at));
      RunFrames();
      _container->Tick();
    }
  }
  void Frames(int frames) { Show(std::nullopt, frames); }
  // Waits for a task while feeding empty camera pictures, then calls Get so that a failure inside
  // the task fails the test.
  void Run(const Task<>& task) {
    RunUntil([&] {
      AppWide<CameraFrames>().Put(PaintMarker(kPlaza, std::nullopt));
      return task.IsDone();
    });
    task.Get();
  }
  // Starts tracking and waits three more frames, then moves the errors logged up to then into
  // _loadErrors. A test of those errors must read _loadErrors, because the log no longer holds
  // them.
  template <class T = AreaTarget>
  void StartService() {
    Run(_service->StartService<T>());
    Frames(3);  // the effects load
    _loadErrors = TakeLog(LogLevel::Error);
  }
  /// The magic places its effects at the anchor, the venue at the position object.
  static Ref<SceneObject> Effect(std::string_view name) {
    // Needs an area that has been made, since FirePos is looked up inside it and then searched. An
    // effect at neither place gives an empty reference.
    const Ref<SceneObject> position =
        AppWide<SceneManager>().SceneRoot().Find("Plaza/Plaza(Clone)/FirePos");
    const Ref<SceneObject> magic = position->Find(Format("Anchor/{0}(Clone)", name));
    return magic ? magic : position->Find(Format("{0}(Clone)", name));
  }
  const ArStatusData& Status() const { return *_status->CurrentStatus(); }
  std::vector<std::string> TakePrompts() { return std::exchange(_prompts, {}); }

  Ref<TextConfigLoader> _config = Make<TextConfigLoader>();
  Ref<Cleaner> _cleaner = Make<Cleaner>();
  Ref<Directions> _directions = Make<Directions>();
  Ref<FixedSignage> _signage = Make<FixedSignage>();
  Ref<Zones> _zones = Make<Zones>();
  Ref<AreaTargetTrackingService> _service;
  Ref<IArStatusManager> _status;
  std::vector<std::string> _prompts;
  std::vector<std::string> _loadErrors;
};

// Conditions choose the area, and the area's own list chooses the magics and their order; the
// default index counts within that filtered list.
TEST_F(AreaTrackingTest, TheProviderPicksAreasByConditionsAndFiltersByTheirSupportedOrder) {
  const auto provider = _container->Resolve<AreaTargetDataProvider>();
  const auto area = Await(provider->GetDefaultAreaTarget());
  ASSERT_TRUE(area);
  EXPECT_EQ(area->Id, "Plaza") << "the day and night models do not hold without a sun service";
  EXPECT_EQ(Await(provider->GetAreaTargetData(true))->Id, "Day");
  EXPECT_EQ(Await(provider->GetAreaTargetData(false))->Id, "Night");

  // The area lists Missing, Fire, Water, Fire: the first has no settings and the last is a repeat,
  // which leaves Fire and Water.
  const AreaFilters filters = Await(provider->GetValidSupportedArFilters(area->AreaTargetModel));
  std::vector<std::string> ids;
  for (const auto& [id, filter] : filters) ids.push_back(id);
  EXPECT_THAT(ids, ElementsAre("Fire", "Water")) << "unknown skipped, a repeat keeps its place";

  const int loads = _config->loads;
  EXPECT_EQ(Await(provider->GetDefaultSelectedArFilterId(area->AreaTargetModel)), "Fire");
  EXPECT_EQ(_config->loads, loads) << "the settings are read once";

  // With Fire and Water left, index 1 gives Water. Index 2 is outside, though the unfiltered list
  // has four entries, and so is -1; both give an empty id.
  for (const auto& [index, expected] :
       std::vector<std::pair<int, std::string>>{{1, "Water"}, {2, ""}, {-1, ""}}) {
    const auto config = Make<TextConfigLoader>();
    std::string settings(kSettings);
    // 33 is the length of the text being replaced, from the opening quote through the 0.
    settings.replace(settings.find("\"DefaultSelectedArFilterIndex\": 0"), 33,
                     Format("\"DefaultSelectedArFilterIndex\": {0}", index));
    config->Set<RududAvurSettingDataRepositoryModel>(settings);
    // A provider of its own for each index, as one provider keeps the settings it has read.
    const auto other =
        Make<AreaTargetDataProvider>(config, _container->Resolve<LensViewFilterProvider>(),
                                     _container, _container->Resolve<IPorta>());
    const auto model = Await(other->GetDefaultAreaTarget())->AreaTargetModel;
    EXPECT_EQ(Await(other->GetDefaultSelectedArFilterId(model)), expected) << "index " << index;
  }
}

TEST_F(AreaTrackingTest, FindsTheAreaShowsTheFacedMagicAndSwitchesItsEffects) {
  StartService();
  EXPECT_EQ(Status().EffectState, ArEffectState::Ready);
  EXPECT_EQ(Status().SelectedFilterId, "Fire");
  const Ref<IAreaTarget> area = _service->GetCurrentAreaTarget();
  ASSERT_TRUE(area);
  EXPECT_FALSE(area->gameObj()->IsActiveSelf()) << "observed only once tracking resumes";
  EXPECT_THAT(_cleaner->registered, ElementsAre(area->gameObj()));
  ASSERT_TRUE(Effect("Spark"));
  ASSERT_TRUE(Effect("Flame"));
  // The handler hands over the View object as the target; the effects themselves hang under
  // Anchor.
  EXPECT_EQ(_directions->effectTarget.Get(),
            &area->gameObj()->Find("Plaza(Clone)/FirePos/View")->GetTransform());
  // Flame has no director and WaterPos has no anchor; neither stops the start, and no other error
  // may be logged.
  EXPECT_THAT(_loadErrors, UnorderedElementsAre(HasSubstr("\"Fx/Flame\" of the magic \"Fire\""),
                                                "MagicAnchor is not found in WaterPos!!!"));

  _container->Resolve<ISystemStateManager>()->ReportSystemStateChange(SystemState::Active);
  _status->ReportTrackingStateChange(ArTrackingState::Scanning);
  EXPECT_TRUE(area->gameObj()->IsActiveSelf());
  _directions->effect = SignageDirection::Forward;
  Show(Vec3{0, 0, 1.2F}, 6);
  EXPECT_EQ(Status().TrackingState, ArTrackingState::Tracked);
  _status->ReportEffectStateChange(ArEffectState::Visible);
  Show(Vec3{0, 0, 1.2F});
  EXPECT_TRUE(Effect("Spark")->IsActiveSelf());

  std::vector<Ref<ArEffectDirector>> activated;
  const auto bus = _container->Resolve<IUiSignalBus>();
  bus->OnActivateEffectSignal.Add(
      _service.Get(), [&](Ref<ArEffectDirector> director) { activated.push_back(director); });
  // Index 1 is Flame in the list of Fire's effects. The change takes hold within the signal, with
  // no frame in between.
  bus->FireOnChangeEffectSignal(1);
  EXPECT_FALSE(Effect("Spark")->IsActiveSelf());
  EXPECT_TRUE(Effect("Flame")->IsActiveSelf());
  EXPECT_TRUE(activated.empty()) << "an effect without a director has no play period to show";
  EXPECT_EQ(area->GetEnabledEffectIndex("Fire"), 1);
  // Fire has two effects, so 2 and -1 lie just outside either end. They are logged and leave Flame
  // shown and chosen.
  for (const int outside : {2, -1}) {
    bus->FireOnChangeEffectSignal(outside);
    EXPECT_THAT(TakeLog(LogLevel::Error), Contains(HasSubstr("has no effect")));
    EXPECT_TRUE(Effect("Flame")->IsActiveSelf());
    EXPECT_EQ(area->GetEnabledEffectIndex("Fire"), 1);
  }
  bus->FireOnChangeEffectSignal(0);
  EXPECT_THAT(activated, testing::SizeIs(1));

  // Turning away hides it; facing it again shows it and tells the lens view again.
  _directions->effect = SignageDirection::Left;
  Show(Vec3{0, 0, 1.2F});
  EXPECT_FALSE(Effect("Spark")->IsActiveSelf());
  _directions->effect = SignageDirection::Forward;
  Show(Vec3{0, 0, 1.2F});
  EXPECT_TRUE(Effect("Spark")->IsActiveSelf());
  EXPECT_THAT(activated, testing::SizeIs(2));

  // A magic without effects shows nothing and does not fail.
  _container->Resolve<ArMagicTrackingService>()->ChangeArMagic("Water");
  // WaterPos has no MagicAnchor, so no effect of Water was made here; the venue test gets the
  // Fountain for the same magic.
  bus->FireOnChangeEffectSignal(0);
  EXPECT_FALSE(Effect("Spark")->IsActiveSelf());

  Show(std::nullopt, 6);
  EXPECT_EQ(Status().TrackingState, ArTrackingState::Scanning);
  _service->StopService();
  // The square is in view again, yet nothing may come back after the stop.
  Show(Vec3{0, 0, 1.2F});
  EXPECT_FALSE(_service->GetCurrentAreaTarget());
  EXPECT_FALSE(AppWide<SceneManager>().SceneRoot().Find("Plaza"));
}

TEST_F(AreaTrackingTest, AnEffectWhoseTemplateDoesNotLoadIsLoggedAndTheOthersAreMade) {
  _config->Set<RududAvurSettingDataRepositoryModel>(R"({"AreaTargets": {
    "Plaza": {"XmlPath": "Plaza", "TargetName": "Plaza", "BaseModelPrefabPath": "Area/Plaza",
              "SupportedArFilterIds": ["Fire", "Wind"]}},
    "ArFilters": {
      "Fire": {"PositionTag": "FirePos",
               "ArEffects": [{"EffectPath": "Fx/None"}, {"EffectPath": "Fx/Spark"}]},
      "Wind": {"PositionTag": "FirePos", "ArEffects": [{"EffectPath": "Fx/Flame"}]}},
    "DefaultSelectedArFilterIndex": 0})");
  StartService();
  EXPECT_THAT(_loadErrors, Contains(HasSubstr("\"Fx/None\" of the magic \"Fire\" cannot be made")));
  ASSERT_TRUE(Effect("Spark"));
  EXPECT_TRUE(Effect("Flame")) << "the next magic's effects are made too";

  const auto bus = _container->Resolve<IUiSignalBus>();
  bus->FireOnChangeEffectSignal(0);
  EXPECT_FALSE(Effect("Spark")->IsActiveSelf()) << "the broken effect shows nothing";
  bus->FireOnChangeEffectSignal(1);
  EXPECT_TRUE(Effect("Spark")->IsActiveSelf()) << "the later effect keeps its toggle's index";
}

TEST_F(AreaTrackingTest, StartingAgainHandsTheNewAreaToTheEffectHandler) {
  StartService();
  const Ref<IAreaTarget> first = _service->GetCurrentAreaTarget();
  int changes = 0;
  _service->OnAreaTargetChanged.Add(_service.Get(), [&] { ++changes; });
  StartService();
  const Ref<IAreaTarget> second = _service->GetCurrentAreaTarget();
  ASSERT_TRUE(second);
  EXPECT_NE(second.Get(), first.Get()) << "the entry of the same key is replaced";
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(_directions->effectTarget.Get(),
            &second->gameObj()->Find("Plaza(Clone)/FirePos/View")->GetTransform())
      << "the effect is aimed at the new area's anchor";
}

// The settings give the tip after one second of scanning and the timeout after two. The frame
// counts lie around that: 50 stay below the tip, 65 pass it, 121 pass the timeout.
TEST_F(AreaTrackingTest, ThePromptsCountOnlyScanningOutsideTheMenuFromTheLastScan) {
  StartService();
  const auto system = _container->Resolve<ISystemStateManager>();
  system->ReportSystemStateChange(SystemState::Menu);
  _status->ReportTrackingStateChange(ArTrackingState::Scanning);
  Frames(90);
  EXPECT_THAT(TakePrompts(), IsEmpty()) << "the menu holds the timers";

  system->ReportSystemStateChange(SystemState::Active);
  _status->ReportTrackingStateChange(ArTrackingState::Scanning);
  Frames(50);
  _status->ReportTrackingStateChange(ArTrackingState::Scanning);  // counted afresh
  // Without the fresh start these 50 would make 100 frames and bring the tip.
  Frames(50);
  EXPECT_THAT(TakePrompts(), IsEmpty());
  Frames(15);
  EXPECT_THAT(TakePrompts(), ElementsAre("tip"));
  _service->InvokeOnAreaTargetTracked();
  Frames(90);
  EXPECT_THAT(TakePrompts(), IsEmpty()) << "tracked holds them";
  _service->InvokeOnAreaTargetLostTracked();
  // Both prompts come again after the loss: the tip heard before does not use it up.
  Frames(121);
  EXPECT_THAT(TakePrompts(), ElementsAre("tip", "timeout"));

  _service->Pause();
  EXPECT_EQ(system->CurrentState(), SystemState::Pause);
  EXPECT_EQ(Status().TrackingState, ArTrackingState::Scanning) << "the tracking state stays";
}

TEST_F(AreaTrackingTest, TheDayModelIsMadeOnceKeepsTheMagicAndTheHostResumeScansAgain) {
  StartService();
  const Ref<IAreaTarget> plaza = _service->GetCurrentAreaTarget();
  int changes = 0;
  _service->OnAreaTargetChanged.Add(_service.Get(), [&] { ++changes; });

  // Day lists Water before Fire, but the chosen Fire is on its list and is kept.
  Run(_service->ToggleDaylightAreaTarget<AreaTarget>(true));
  Frames(3);
  TakeLog(LogLevel::Error);  // the day model's magics, as the default one's
  const Ref<IAreaTarget> day = _service->GetCurrentAreaTarget();
  ASSERT_TRUE(day);
  EXPECT_NE(day.Get(), plaza.Get());
  EXPECT_EQ(Status().SelectedFilterId, "Fire") << "the day model offers the magic";
  EXPECT_EQ(Status().EffectState, ArEffectState::Ready);
  EXPECT_EQ(changes, 1);
  EXPECT_THAT(_cleaner->registered, testing::SizeIs(1)) << "only the default one is registered";

  // Night offers only Water, so Fire cannot stay chosen.
  Run(_service->ToggleDaylightAreaTarget<AreaTarget>(false));
  EXPECT_EQ(Status().SelectedFilterId, "Water") << "the night model's default";
  Run(_service->ToggleDaylightAreaTarget<AreaTarget>(true));
  EXPECT_EQ(_service->GetCurrentAreaTarget().Get(), day.Get()) << "made once";
  // Day, night and day again: returning to an area already made is a change as well.
  EXPECT_EQ(changes, 3);

  const auto host = _container->Resolve<HostLifeCycleEventSignalBus>();
  _container->Resolve<ISystemStateManager>()->ReportSystemStateChange(SystemState::Active);
  // The lens view is Active here, so the host's resume leads back to Scanning; the Menu case
  // follows below.
  host->FireOnAppPauseSignal();
  EXPECT_EQ(Status().TrackingState, ArTrackingState::Paused);
  host->FireOnAppResumeSignal();
  EXPECT_EQ(Status().TrackingState, ArTrackingState::Scanning);
  EXPECT_TRUE(day->gameObj()->IsActiveSelf());

  // Back from the host with the lens view's menu up: the menu decides, tracking stays paused.
  host->FireOnAppPauseSignal();
  _container->Resolve<ISystemStateManager>()->ReportSystemStateChange(SystemState::Menu);
  host->FireOnAppResumeSignal();
  RunFrames(12);
  EXPECT_EQ(Status().TrackingState, ArTrackingState::Paused);
  TakeLog(LogLevel::Error);  // the night model's magics
}

TEST_F(AreaTrackingTest, NoQualifyingAreaFailsTheStartWithAClearError) {
  // The one area asks for daytime, which cannot hold without a sun service, so no area is left to
  // start with.
  _config->Set<RududAvurSettingDataRepositoryModel>(R"({"ArFilters": {}, "AreaTargets": {
    "Day": {"Conditions": [{"WeatherConditions": {"DayTime": true}}]}}})");
  // Run is not used, as its Get would throw before the error could be examined.
  const Task<> starting = _service->StartService<AreaTarget>();
  RunUntil([&] {
    AppWide<CameraFrames>().Put(PaintMarker(kPlaza, std::nullopt));
    return starting.IsDone();
  });
  EXPECT_THROW(
      {
        try {
          // The inner catch checks the message and rethrows, so EXPECT_THROW can still check the
          // type; another type would pass it by and fail there.
          starting.Get();
        } catch (const NoAreaTargetError& error) {
          EXPECT_THAT(error.what(), HasSubstr("\"AreaTargets\""));
          throw;
        }
      },
      NoAreaTargetError);
}

// The same tracking with the venue's effect handler, which also asks the signage for a zone and
// starts the effect's timeline itself. The director of each start is noted in _activated.
class VenueAreaTest : public AreaTrackingTest {
 protected:
  VenueAreaTest() : AreaTrackingTest(true) {
    _container->Resolve<IUiSignalBus>()->OnActivateEffectSignal.Add(
        _service.Get(), [this](Ref<ArEffectDirector> director) { _activated.push_back(director); });
  }

  // Brings the venue to the point where an effect may show: started, active, scanning, faced,
  // tracked, then Visible. The caller decides about the zone and runs the next frame. A failed
  // ASSERT here ends only this helper, so the test goes on after it.
  void StartTracked() {
    StartService<SelvikAreaTarget>();
    _container->Resolve<ISystemStateManager>()->ReportSystemStateChange(SystemState::Active);
    _status->ReportTrackingStateChange(ArTrackingState::Scanning);
    _directions->effect = SignageDirection::Forward;
    Show(kAt, 6);
    ASSERT_EQ(Status().TrackingState, ArTrackingState::Tracked);
    _status->ReportEffectStateChange(ArEffectState::Visible);
  }
  Ref<TimelineDirector> Timeline() const {
    return Effect("Spark")->GetComponent<TimelineDirector>();
  }

  static constexpr Vec3 kAt{0, 0, 1.2F};
  std::vector<Ref<ArEffectDirector>> _activated;
};

TEST_F(VenueAreaTest, TheEffectStartsOncePerShowFromAValidZoneAndLeavingItRewinds) {
  StartTracked();
  // Three frames with the effect allowed: a start on each of them would note three directors.
  Show(kAt, 3);
  EXPECT_TRUE(Effect("Spark")->IsActiveSelf());
  EXPECT_TRUE(Timeline()->IsPlaying());
  EXPECT_TRUE(Status().IsPlayingEffect);
  EXPECT_THAT(_activated, testing::SizeIs(1)) << "started once, not on every frame";

  _signage->inZone = false;
  // Changing inZone alone tells nobody; the event makes the handler hide the effect at once,
  // before another frame.
  _zones->OnValidViewAreaChanged.Raise();
  EXPECT_FALSE(Effect("Spark")->IsActiveSelf());
  EXPECT_FALSE(Status().IsPlayingEffect);
  EXPECT_EQ(Timeline()->Time(), 0);
  Show(kAt, 3);
  EXPECT_FALSE(Effect("Spark")->IsActiveSelf()) << "outside the zone it stays off";

  _signage->inZone = true;
  // No event this time: the handler finds the valid zone again while the frames run.
  Show(kAt, 2);
  EXPECT_TRUE(Effect("Spark")->IsActiveSelf());
  EXPECT_THAT(_activated, testing::SizeIs(2));
  EXPECT_TRUE(Timeline()->IsPlaying()) << "from the beginning again";

  // A new lens hides it; the next frame starts the new lens's effect when all allow it.
  const Ref<SceneObject> fountain =
      AppWide<SceneManager>().SceneRoot().Find("Plaza/Plaza(Clone)/WaterPos/Fountain");
  EXPECT_FALSE(fountain->IsActiveSelf()) << "an effect of the area model waits to be chosen";
  // The hiding happens within the call, while the Fountain waits for the next frame. In the venue
  // it is found by its EffectRootTag inside the area model, with no template to load.
  _container->Resolve<ArMagicTrackingService>()->ChangeArMagic("Water");
  EXPECT_FALSE(Effect("Spark")->IsActiveSelf());
  Show(kAt, 1);
  EXPECT_TRUE(fountain->IsActiveSelf());
  _container->Resolve<ArMagicTrackingService>()->ChangeArMagic("Fire");
  EXPECT_FALSE(Effect("Spark")->IsActiveSelf());
  Show(kAt, 1);
  EXPECT_TRUE(Effect("Spark")->IsActiveSelf());
  TakeLog(LogLevel::Error);
}

// The area is tracked before the venue lens view has given the signage controller its lenses:
// until then no zone counts, and nothing asks the controller, which would warn in every frame.
TEST_F(VenueAreaTest, BeforeTheSignageIsReadyNoZoneCountsAndNobodyAsksIt) {
  // Set before tracking starts, so the handler meets the unready signage from its first frame.
  _signage->initialized = false;
  StartTracked();
  Show(kAt, 3);
  // The event is a second way to the question whether a zone counts, and must hold back too.
  _zones->OnValidViewAreaChanged.Raise();
  EXPECT_FALSE(Effect("Spark")->IsActiveSelf());
  EXPECT_EQ(_signage->askedTooEarly, 0);

  _signage->initialized = true;
  Show(kAt, 1);
  EXPECT_TRUE(Effect("Spark")->IsActiveSelf());
}

TEST_F(VenueAreaTest, TheDebugPolygonIsMadeOnceAndTogglesWithItsMovablePiecesNoted) {
  // Corner has the tag that marks a movable piece and Fixed has not, so one entry is expected in
  // the list.
  WriteFile(std::string(SelvikAreaTarget::NightPolygonPath), R"({"children": [
    {"name": "Corner", "Transform": {"position": [1, 2, 3]},
     "SceneObjectTag": {"Tags": ["DebugPolygon-SettingAvailable"]}},
    {"name": "Fixed"}]})");
  StartService<SelvikAreaTarget>();
  const Ref<SelvikAreaTarget> venue = _service->GetCurrentAreaTarget().As<SelvikAreaTarget>();
  ASSERT_TRUE(venue);
  TakeLog(LogLevel::Info);
  // On, off, on: an odd number of calls ends switched on. All three come before another frame is
  // run, so the later calls must not make a second polygon.
  venue->ToggleDebugPolygon();
  venue->ToggleDebugPolygon();
  venue->ToggleDebugPolygon();
  Frames(2);
  EXPECT_TRUE(venue->IsDebugPolygonOn());
  EXPECT_THAT(TakeLog(LogLevel::Info),
              testing::IsSupersetOf({"ToggleDebugPolygon: True", "ToggleDebugPolygon: False"}));
  const auto polygons = venue->gameObj()->Children();
  EXPECT_EQ(std::ranges::count_if(polygons,
                                  [](const Ref<SceneObject>& child) {
                                    return child->Name().starts_with("DebugPolygon-Night");
                                  }),
            1)
      << "made once";
  ASSERT_THAT(venue->SettingAvailableList(), testing::SizeIs(1));
  EXPECT_EQ(venue->DebugSubPolygonModels().at(0).LocalPosition, Vec3(1, 2, 3));
  EXPECT_TRUE(venue->SettingAvailableList()[0]->Owner().Parent()->IsActiveSelf());

  venue->ToggleDebugPolygon();
  EXPECT_FALSE(venue->IsDebugPolygonOn());
  EXPECT_FALSE(venue->SettingAvailableList()[0]->Owner().Parent()->IsActiveSelf());
  TakeLog(LogLevel::Error);
}

// Leaving Tracked for either state hides the effect. A Visible report then shows it even though
// the tracking state has not changed back, and Hidden hides it again.
TEST_F(AreaTrackingTest, TheMagicEffectFollowsTheTrackingAndEffectStates) {
  for (const auto state : {ArTrackingState::Scanning, ArTrackingState::Paused}) {
    SCOPED_TRACE(static_cast<int>(state));
    StartService();
    _container->Resolve<ISystemStateManager>()->ReportSystemStateChange(SystemState::Active);
    _status->ReportTrackingStateChange(ArTrackingState::Scanning);
    _directions->effect = SignageDirection::Forward;
    Show(Vec3{0, 0, 1.2F}, 6);
    _status->ReportEffectStateChange(ArEffectState::Visible);
    Show(Vec3{0, 0, 1.2F}, 1);
    ASSERT_TRUE(Effect("Spark")->IsActiveSelf());
    _status->ReportTrackingStateChange(state);
    EXPECT_FALSE(Effect("Spark")->IsActiveSelf());
    _status->ReportEffectStateChange(ArEffectState::Visible);
    EXPECT_TRUE(Effect("Spark")->IsActiveSelf());
    _status->ReportEffectStateChange(ArEffectState::Hidden);
    EXPECT_FALSE(Effect("Spark")->IsActiveSelf());
    _service->StopService();
    Frames(1);
    // Clears the chosen magic, so the second pass begins without the first one's choice.
    _status->ReportFilterChange("");
  }
  TakeLog(LogLevel::Error);
}

TEST_F(AreaTrackingTest, AnAreaThatCannotBeMadeFailsAndLeavesNothingBehind) {
  const struct {
    const char* xmlPath;
    const char* baseModel;
    const char* message;
  } cases[] = {
      {"Plaza", "Area/None", "The area target \"Plaza\" cannot be made."},
      // The path comes from the content server, and must not leave the storybook's downloads.
      {"../../../Elsewhere", "Area/Plaza", "leads out of its folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xmlPath);
    _config->Set<RududAvurSettingDataRepositoryModel>(Format(
        R"({{"ArFilters": {{}}, "AreaTargets": {{"Plaza": {{"XmlPath": "{0}", "TargetName": "Plaza",
        "BaseModelPrefabPath": "{1}"}}}}}})",
        c.xmlPath, c.baseModel));
    const auto factory = _container->Resolve<IAreaTargetFactory>();
    // A new provider, because the settings differ in each case and one provider reads them once.
    const auto provider =
        Make<AreaTargetDataProvider>(_config, _container->Resolve<LensViewFilterProvider>(),
                                     _container, _container->Resolve<IPorta>());
    const auto model = Await(provider->GetDefaultAreaTarget())->AreaTargetModel;
    const auto making = factory->InstantiateAreaTargetAsync<AreaTarget>(model);
    RunUntil([&] { return making.IsDone(); });
    try {
      making.Get();
      // Reached only if the area was made; the failure is recorded without throwing, so the catch
      // is not entered.
      ADD_FAILURE() << "made";
    } catch (const Error& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.message));
    }
    Frames(1);
    EXPECT_FALSE(AppWide<SceneManager>().SceneRoot().Find("Plaza")) << "no observer is left";
    TakeLog(LogLevel::Error);
  }
}

// Notes when the venue's look is set up among the other steps. It holds a reference, so the Steps
// must outlive it.
struct Look : Service<IPostProcessProfile> {
  explicit Look(Steps& steps) : steps(steps) {}
  void Setup(Ref<LensViewSettingDataModel>) override { steps.Note("post-process"); }
  Steps& steps;
};

/// The two area managers over the real tracking, with the panels and the exposure noted.
class AreaGameManagerTest : public AreaTrackingTest {
 protected:
  // These handlers are added after the status model's own, so a report made inside one of those is
  // noted first. That is why effect:Hidden stands before system:Menu and tracking:Scanning before
  // system:Active in the expected steps.
  explicit AreaGameManagerTest(bool isVenue = false) : AreaTrackingTest(isVenue) {
    _container->Resolve<ISystemStateManager>()->OnSystemStateChanged.Add(
        _service.Get(),
        [this](SystemState state, auto) { _steps.Note("system:" + EnumName(state)); });
    _status->OnTrackingStateChanged.Add(_service.Get(), [this](ArTrackingState state, auto) {
      _steps.Note("tracking:" + EnumName(state));
    });
    _status->OnEffectStateChanged.Add(_service.Get(), [this](ArEffectState state, auto) {
      _steps.Note("effect:" + EnumName(state));
    });
  }
  template <class Manager, class... Extra>
  Ref<Manager> MakeManager(Extra... extra) {
    return Make<Manager>(_ui, _service, Make<FakeExposure>(_steps),
                         _container->Resolve<ISystemStateManager>(), _setting, nullptr, extra...);
  }
  /// The steps, with the game time of the lens view's opening after the exposure's start.
  std::vector<std::string> RunSteps(const Task<>& task) {
    // Each noted line is read as soon as a wait step sees it, so the clock then is close to the
    // time it was made. The task's Get is left to the caller, which lets a failed start be checked
    // step by step first.
    double exposureAt = 0;
    size_t seen = 0;
    std::vector<std::string> lines;
    RunUntil([&] {
      AppWide<CameraFrames>().Put(PaintMarker(kPlaza, std::nullopt));
      for (; seen < _steps.lines.size(); ++seen) {
        const std::string& line = _steps.lines[seen];
        if (line == "exposure start") exposureAt = AppWide<Clock>().Time();
        // At least SettleTime must pass between the exposure's start and the closing of the
        // loading panel; the small allowance absorbs rounding in the clock.
        const bool settled =
            line == "close loading" &&
            AppWide<Clock>().Time() - exposureAt >= EditionGameManager::SettleTime.count() - 1e-3;
        lines.push_back(line + (settled ? " (settled)" : ""));
      }
      return task.IsDone();
    });
    return lines;
  }

  // Declared before _ui, which is made with it: members are set up in this order and destroyed in
  // the reverse.
  Steps _steps;
  Ref<FakeUi> _ui = Make<FakeUi>(_steps);
  Ref<UserGlobalSetting> _setting = Make<UserGlobalSetting>();
};

class VenueGameManagerTest : public AreaGameManagerTest {
 protected:
  VenueGameManagerTest() : AreaGameManagerTest(true) {}
};

TEST_F(AreaGameManagerTest, TheMagicStartsInTheMenuAndOpensTheChoiceAboveTheLensView) {
  const auto manager = MakeManager<RududAvurGameManager>(_config);
  const Task<> starting = manager->StartService();
  EXPECT_THAT(RunSteps(starting),
              // The menu's hiding runs in an earlier handler of the menu's report; the area
              // target's hand-over reports ready before the start does.
              ElementsAre("effect:Hidden", "system:Menu", "effect:Loading", "effect:Ready",
                          "effect:Ready", "exposure start", "close loading (settled)",
                          "show:LENS_VIEW_PAGE", "show:CHOOSE_MAGIC_PANEL"));
  starting.Get();
  EXPECT_TRUE(_service->GetCurrentAreaTarget());
  TakeLog(LogLevel::Error);

  _steps.lines.clear();
  manager->Exit();
  Frames(1);
  EXPECT_THAT(_steps.lines, ElementsAre("system:Pause", "destroy all", "show:LANDING_PAGE"));
  EXPECT_FALSE(_service->GetCurrentAreaTarget());
}

TEST_F(AreaGameManagerTest, NoQualifyingAreaLeavesTheErrorOverTheLandingPage) {
  // With no area at all the start ends after Loading: no Ready and no exposure. The manager
  // pauses, clears the panels, goes to the landing page and shows the error last, and the task
  // still fails for its caller.
  _config->Set<RududAvurSettingDataRepositoryModel>(R"({"ArFilters": {}, "AreaTargets": {}})");
  const auto manager = MakeManager<RududAvurGameManager>(_config);
  const Task<> starting = manager->StartService();
  EXPECT_THAT(RunSteps(starting),
              ElementsAre("effect:Hidden", "system:Menu", "effect:Loading", "system:Pause",
                          "close loading", "destroy all", "show:LANDING_PAGE", "error:OOPS"));
  EXPECT_THROW(starting.Get(), NoAreaTargetError);
}

TEST_F(VenueGameManagerTest, TheVenueIsActiveWithItsLookAndScansBeforeTheLensView) {
  // The venue takes the look, the settings and the status model besides the common parts. It goes
  // straight to Active, with no menu before it, and opens the lens view without a choice of magic
  // above it.
  const auto manager = MakeManager<SelvikGameManager>(Make<Look>(_steps), _config, _status);
  const Task<> starting = manager->StartService();
  EXPECT_THAT(RunSteps(starting),
              // Active scans at once, in the status model's handler; the manager scans again
              // once the venue is made.
              ElementsAre("tracking:Scanning", "system:Active", "post-process", "effect:Loading",
                          "effect:Ready", "effect:Ready", "tracking:Scanning", "exposure start",
                          "close loading (settled)", "show:LENS_VIEW_PAGE"));
  starting.Get();
  TakeLog(LogLevel::Error);
}

}  // namespace
}  // namespace miravo
