#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "ar/ArComponents.h"
#include "ar/area/AreaTargetAdder.h"
#include "ar/area/AreaTargetDataProvider.h"
#include "ar/area/AreaTargetTrackingService.h"
#include "ar/camera/IExposureController.h"
#include "ar/direction/IEffectDirectionProvider.h"
#include "ar/editions/IGameManager.h"
#include "ar/effects/ArEffectHandler.h"
#include "ar/effects/ArMagicTrackingService.h"
#include "ar/filters/LensViewFilterProvider.h"
#include "ar/session/ArEngineLifecycle.h"
#include "ar/session/IARService.h"
#include "ar/state/ArStatusManager.h"
#include "ar/state/SystemStateManager.h"
#include "ar/sun/ISunConditionService.h"
#include "content/config/ConfigSchema.h"
#include "content/config/IConfigLoader.h"
#include "hostbridge/analytics/IAAManager.h"
#include "hostbridge/messaging/HostLifeCycleEventSignalBus.h"
#include "lensview/LensViewComponents.h"
#include "lensview/LensViewDoubles.h"
#include "lensview/capture/IScreenShotService.h"
#include "lensview/capture/IVideoRecordService.h"
#include "lensview/signals/LensViewStateHandler.h"
#include "lensview/signals/UiSignalBus.h"
#include "platform/device/CameraFrames.h"
#include "platform/media/MediaComponents.h"
#include "platform/media/audio/AudioMixer.h"
#include "platform/render/RenderComponents.h"
#include "platform/tracking/session/TargetObserver.h"
#include "platform/widgets/controls/Toggle.h"
#include "platform/widgets/graphics/Image.h"
#include "platform/widgets/text/Text.h"
#include "shell/ShellComponents.h"
#include "shell/lifecycle/ToBeFixedCleaner.h"
#include "shell/objects/SubSceneObjectManager.h"
#include "shell/records/UpdatableRepository.h"
#include "shell/records/UserRecords.h"
#include "shell/sound/SoundManager.h"
#include "shell/usersettings/UserSettingService.h"
#include "support/FixedDirections.h"
#include "support/tracking/MarkerTracker.h"
#include "ui/UiTest.h"

namespace miravo::testing {

/// Makes the area's object with its base model and the edition's component, as the factory does,
/// but with no dataset: the tests report the tracking state themselves.
struct AreaFactory : Service<IAreaTargetFactory>, IInjectable {
  Task<AreaTargetTrackable> Instantiate(Ref<AreaTargetModel> model, AreaTargetAdder add) override {
    const auto object = SceneObject::Create(model->TargetName.value_or("Area"));
    object->AddComponent<TargetObserver>();
    const auto base =
        co_await objects->InstantiateGameObject(model->BaseModelPrefabPath.value_or(""));
    base->SetParent(object);
    const AreaFilters filters = co_await provider->GetValidSupportedArFilters(model);
    std::string defaultId = co_await provider->GetDefaultSelectedArFilterId(model);
    const Ref<IAreaTarget> target = add(*object, *container);
    target->Init(model, filters);
    co_return AreaTargetTrackable{std::move(defaultId), target};
  }
  void Inject(const Injector& inject) override { inject(provider, objects, container); }
  Ref<AreaTargetDataProvider> provider;
  Ref<SubSceneObjectManager> objects;
  Ref<Container> container;
};

/// The effect and the signage ahead, 3 and 12 metres away.
struct Directions : FixedDirections {
  Directions() {
    effect = signage = SignageDirection::Forward;
    effectDistance = 3;
    signageDistance = 12;
    isTrackingEffect = true;
  }
};

struct Sun : Service<ISunConditionService> {
  Task<> Load() override { return {}; }
  bool IsBeforeSunrise() const override { return false; }
  bool IsSunset() const override { return night; }
  bool IsNightTime() const override { return night; }
  bool night = false;
};

struct Brightness : Service<IExposureController> {
  void ServiceStart() override {}
  float Exposure() const override { return value; }
  void SetExposure(float exposure) override { value = exposure; }
  float value = 0;
};

/// A widget's path below the lens view's safe area.
inline std::string In(std::string_view path) { return "Container/SafeArea/" + std::string(path); }

/// An area lens view over the real status, system state, area tracking service (with its
/// timers), data provider, sound and signal bus, with the phone's services as test doubles.
/// The test gives the area settings and the page; `Start` opens the tracked area and the page.
class AreaLensViewTest : public UiTest {
 protected:
  /// The storybook, with the sample's lens-view page of one edition.
  static std::string Storybook(std::string_view page) {
    return Format(R"({{
      "ResourcesDbModel": {{"ResourceDownloadCanvasPath": "Init/AppInit"}},
      "UiModel": {{"Prefix": "UI/Panels/", "PrefabMapping": {{"LENS_VIEW_PAGE": "{0}",
        "INTRODUCTION_PAGE": "Intro", "CHOOSE_MAGIC_PANEL": "Choose"}}}},
      "PreDownloadUiModel": {{"Prefix": "Pre/", "PrefabMapping": {{}}}}}})",
                  page);
  }

  explicit AreaLensViewTest(std::string_view page) : UiTest(Storybook(page)) {
    CopySampleUi();
    RegisterRenderComponents();
    RegisterMediaComponents();
    RegisterShellComponents();
    RegisterArComponents();
    RegisterLensViewComponents();
    Build(R"({"name": "CameraRig", "CameraRigInstance": {"ARCamera": "ARCamera"},
              "children": [{"name": "ARCamera", "Camera": {"isMain": true}}]})");
    WriteFile("Audio/Test.mixer", R"({"name": "Master", "groups": [
      {"name": "BGM", "parameter": "BGMVolume"}, {"name": "SFX", "parameter": "SFXVolume"}]})");
    WriteFile("UI/Panels/Intro.prefab", R"({"ProbePanel": {}, "RectTransform": {}})");
    WriteFile("UI/Panels/Choose.prefab", R"({"ProbePanel": {}, "RectTransform": {}})");
    _configs->Set<LensViewSettingDataModel>(
        R"({"VideoRecordSetting": {"EnableVideoRecording": true},
            "LuminanceAdjustment": {"Enabled": true, "MinLuminance": -2, "MaxLuminance": 2}})");

    Container& c = *_container;
    c.BindInstance(Resources().Load<AudioMixer>("Audio/Test"));
    c.BindInstance<IConfigLoader>(_configs);
    c.BindInstance<IPorta>(Make<HoldingPorta>());
    c.BindInstance<IEffectDirectionProvider>(_directions);
    c.BindInstance<ISunConditionService>(_sun);
    c.BindInstance<IExposureController>(_exposure);
    c.BindInstance<IScreenShotService>(_shots);
    c.BindInstance<IVideoRecordService>(_recorder);
    c.BindInstance<IGameManager>(_edition);
    c.BindInstance<IAAManager>(_analytics);
    c.BindInstance<IUpdatableRepository<UserInfoModel>>(Make<HeldRecord<UserInfoModel>>());
    c.BindInstance<IUpdatableRepository<StoryInfoModel>>(Make<HeldRecord<StoryInfoModel>>());
    c.Bind<AreaFactory>().AsInterfacesAndSelf();
    c.Bind<ArStatusManager>().AsInterfacesAndSelf();
    c.Bind<SystemStateManager>().AsInterfacesAndSelf();
    c.Bind<LensViewFilterProvider>();
    c.Bind<AreaTargetDataProvider>().AsInterfacesAndSelf();
    c.Bind<ArEffectHandler>().AsInterfacesAndSelf();
    c.Bind<ArMagicTrackingService>().AsInterfacesAndSelf();
    c.Bind<HostLifeCycleEventSignalBus>();
    c.Bind<ToBeFixedCleaner>().AsInterfacesAndSelf();
    c.Bind<AreaTargetTrackingService>().AsInterfacesAndSelf();
    c.Bind<ArEngineLifecycle>().AsInterfacesAndSelf();
    c.Bind<SubSceneObjectManager>();
    c.Bind<UserSettingService>().AsInterfacesAndSelf();
    c.Bind<SoundManager>().AsInterfacesAndSelf();
    c.Bind<UiSignalBus>().AsInterfacesAndSelf();
    c.Bind<LensViewStateHandler>().AsInterfacesAndSelf();
  }

  /// Starts the storybook scene, makes the default area with the edition's component `T` and
  /// opens the lens view.
  template <class T>
  void StartAndOpen() {
    Start();
    RunFrames(2);
    // The session starts on the camera's first picture; the tests report tracking themselves.
    const Task<> started = TrackingService()->StartService<T>();
    RunUntil([&] {
      AppWide<CameraFrames>().Put(PaintMarker({.name = "None"}, std::nullopt));
      return started.IsDone();
    });
    started.Get();
    Await(Ui()->ShowPanel(UiPanelType::LENS_VIEW_PAGE));
    _lens = Ui()->CurrentPanel();
    RunFrames(3);
  }

  /// Backs out, as the edition leaves, while the lens settings still load, and lets them come once
  /// the area has gone too, in the same frame, before the closed panel is destroyed: the set-up
  /// ends without a word. `open` opens the view.
  void BackOutWhileTheSettingsLoad(const std::function<void()>& open) {
    _configs->held.emplace();
    _configs->heldType = typeid(LensViewSettingDataModel);
    open();
    Await(Ui()->DestroyAllPanels());
    TrackingService()->StopService();
    _configs->held->SetResult();
    Frames(5);
    EXPECT_THAT(TakeErrors(), IsEmpty());
  }

  /// The common storybook's templates as the sample has them; each picture stands in by one
  /// built-in picture, since the sample's own are drawn when the content is built.
  void CopySampleUi() {
    const auto assets = SourceFolder() / "sample/park/storybooks/common/assets";
    const std::string picture = ReadText(SourceFolder() / "resources/UI/Art/Badge.png");
    std::set<std::string> pictures;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / "UI")) {
      const auto extension = entry.path().extension();
      if (extension != ".prefab" && extension != ".controller" && extension != ".anim") continue;
      const std::string text = ReadText(entry.path());
      WriteFile(std::filesystem::relative(entry.path(), assets).generic_string(), text);
      for (size_t end = text.find(".png\""); end != std::string::npos;
           end = text.find(".png\"", end + 1)) {
        const size_t begin = text.rfind('"', end) + 1;
        pictures.insert(text.substr(begin, end + 4 - begin));
      }
    }
    for (const std::string& path : pictures) WriteFile(path, picture);
  }

  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  SceneObject& Page() { return _lens->Owner(); }
  template <class T>
  Ref<T> At(std::string_view path) {
    return Page().Find(path)->GetComponent<T>();
  }
  bool Shown(std::string_view path) { return Page().Find(path)->IsActiveSelf(); }
  /// Which of these widgets show, in their order.
  std::vector<std::string> ShownOf(std::initializer_list<std::string_view> paths) {
    std::vector<std::string> shown;
    for (const std::string_view path : paths) {
      if (Shown(path)) shown.emplace_back(path);
    }
    return shown;
  }

  /// Runs frames with the storybook scene's ticks (the panels', the timers'), as the app does.
  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) {
      RunFrames();
      _container->Tick();
    }
  }
  void Wait(Seconds duration) { Frames(static_cast<int>(std::lround(duration / kFrame))); }

  Ref<ArStatusManager> Status() const { return _container->Resolve<ArStatusManager>(); }
  Ref<AreaTargetTrackingService> TrackingService() const {
    return _container->Resolve<AreaTargetTrackingService>();
  }
  Ref<ISystemStateManager> System() const { return _container->Resolve<ISystemStateManager>(); }
  void Report(ArTrackingState state) { Status()->ReportTrackingStateChange(state); }
  void Report(ArEffectState state) { Status()->ReportEffectStateChange(state); }
  void Report(SystemState state) { System()->ReportSystemStateChange(state); }
  void Tap(std::string_view path) { At<Button>(path)->OnClick.Raise(); }

  Ref<UIPanel> _lens;
  Ref<TextConfigs> _configs = Make<TextConfigs>();
  Ref<Directions> _directions = Make<Directions>();
  Ref<Sun> _sun = Make<Sun>();
  Ref<Brightness> _exposure = Make<Brightness>();
  Ref<Shots> _shots = Make<Shots>();
  Ref<Recorder> _recorder = Make<Recorder>();
  Ref<Edition> _edition = Make<Edition>();
  Ref<Analytics> _analytics = Make<Analytics>();
};

}  // namespace miravo::testing
