#include <filesystem>

#include "ar/area/AreaTarget.h"
#include "ar/area/AreaTargetDataProvider.h"
#include "ar/area/AreaTargetFactory.h"
#include "ar/area/AreaTargetTrackingService.h"
#include "ar/effects/ArEffectHandler.h"
#include "ar/effects/ArMagicTrackingService.h"
#include "ar/imagetarget/ImageEdition.h"
#include "lensview/signals/UiSignalBus.h"
#include "platform/core/base/DateTime.h"
#include "platform/core/loop/Clock.h"
#include "platform/device/Phone.h"
#include "platform/render/HeadlessContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/tracking/area/AreaTracker.h"
#include "platform/tracking/session/TrackingSession.h"
#include "player/camera/Park.h"
#include "shell/composition/ModuleLaunch.h"
#include "shell/lifecycle/IToBeFixedCleaner.h"
#include "support/FixedDirections.h"
#include "ui/UiTest.h"

namespace miravo {
namespace {

namespace fs = std::filesystem;

const fs::path kWorld = fs::path(MIRAVO_SAMPLE_CONTENT) / "8.17.0/magic/Asset/Android";

struct Settings : Service<IConfigLoader> {
  Task<Ref<Object>> GetModelAsync(const ConfigModelType* type, bool /*silent*/) override {
    co_return type->parse(R"({
      "AreaTargets": {"Plaza": {"XmlPath": "Plaza", "TargetName": "Plaza",
                                "BaseModelPrefabPath": "Area/Plaza", "SupportedArFilterIds": []}},
      "ArFilters": {}})",
                          "test");
  }
};

struct Cleaner : Service<IToBeFixedCleaner> {
  void RegisterGameObject(const Ref<SceneObject>&) override {}
  void Clean() override {}
};

/// The magic world's plaza as the sample build mapped it, tracked by the area edition in what
/// the park camera sees, with the real area tracker.
class ParkAreaTest : public UiTest {
 protected:
  ParkAreaTest()
      : UiTest(R"({"ArWorldName": "Park", "UiModel": {"Prefix": "Ui/", "PrefabMapping": {}},
                   "PreDownloadUiModel": {"Prefix": "Pre/", "PrefabMapping": {}}})") {
    AppWide<Screen>().SetSize(180, 390);
    CreateAppWide<HeadlessContext>();
    CreateAppWide<Renderer>();
    ModuleLaunch::RegisterComponents();
    AppWide<TrackingSession>().UseTracker(TargetKind::Area, tracking::AreaTrackerLoader());
    AppWide<Phone>().persistentDataPath = Folder();
    const fs::path downloads = Folder() / "Download/Park/Asset";
    fs::create_directories(downloads);
    for (const char* file : {"Plaza.xml", "Plaza.dat"})
      fs::copy_file(kWorld / file, downloads / file);
    WriteFile("Area/Plaza.prefab", R"({"children": [{"name": "Marker"}]})");
    // Noon at the park, eight hours ahead of UTC.
    AppWide<Clock>().SetUtcNow(*ParseDateTime("2026-06-01T04:00"));
    _park.emplace();

    AddCameraRig(1u << Park::kLayer);
    Container& c = *_container;
    c.BindInstance<IConfigLoader>(Make<Settings>());
    c.BindInstance(Make<Porta>()).As<IPorta>();
    c.BindInstance(_container);
    c.BindInstance<IToBeFixedCleaner>(Make<Cleaner>());
    c.BindInstance<IEffectDirectionProvider>(Make<FixedDirections>());
    c.Bind<HostLifeCycleEventSignalBus>();
    c.Bind<SubSceneObjectManager>();
    c.Bind<SystemStateManager>().AsInterfacesAndSelf();
    c.Bind<ArEngineLifecycle>().AsInterfacesAndSelf();
    c.Bind<ArStatusManager>().AsInterfacesAndSelf();
    c.Bind<LensViewFilterProvider>();
    c.Bind<UiSignalBus>().AsInterfacesAndSelf();
    c.Bind<AreaTargetDataProvider>().AsInterfacesAndSelf();
    c.Bind<AreaTargetFactory>().AsInterfacesAndSelf();
    c.Bind<ArEffectHandler>().AsInterfacesAndSelf();
    c.Bind<ArMagicTrackingService>().AsInterfacesAndSelf();
    c.Bind<AreaTargetTrackingService>().AsInterfacesAndSelf();
    Start();
    _service = _container->Resolve<AreaTargetTrackingService>();
    _status = _container->Resolve<IArStatusManager>();
  }

  ~ParkAreaTest() override {
    _service->StopService();
    RunFrames();
    _park.reset();
  }

  /// Starts the service with the visitor at `eye` and waits until the plaza is tracked.
  void TrackFrom(Vec3 eye, float yaw) {
    _park->Walker().Stand(eye, yaw, 0);
    Await(_service->StartService<AreaTarget>());
    _container->Resolve<ISystemStateManager>()->ReportSystemStateChange(SystemState::Active);
    ASSERT_EQ(_status->CurrentStatus()->TrackingState, ArTrackingState::Scanning);
    RunUntil([&] { return IsTracked(); }, 600);
    ASSERT_TRUE(IsTracked());
  }

  bool IsTracked() const {
    return _status->CurrentStatus()->TrackingState == ArTrackingState::Tracked;
  }

  /// How far the model's origin stands, before the AR camera, from where the park's origin stands
  /// before the park camera: in metres.
  float ModelError() const {
    const Transform& eye = _container->Resolve<ICameraProvider>()->Camera()->GetTransform();
    const Transform& model =
        _service->GetCurrentAreaTarget()->gameObj()->Find("Plaza(Clone)")->GetTransform();
    const auto [position, rotation] = _park->Camera().TruePose();
    const Vec3 seen = glm::inverse(eye.Rotation()) * (model.Position() - eye.Position());
    const Vec3 truth = glm::inverse(rotation) * (Vec3(0) - position);
    return glm::distance(seen, truth);
  }

  std::optional<Park> _park;
  Ref<AreaTargetTrackingService> _service;
  Ref<IArStatusManager> _status;
};

TEST_F(ParkAreaTest, ThePlazaIsFoundFromWhereAVisitorStandsAndItsModelStandsOnIt) {
  TrackFrom({0.4f, 1.6f, -0.7f}, 15);
  // The area's frame is the park's.
  EXPECT_LT(ModelError(), 0.15F);

  // Looking at the sky loses it, which scans again.
  _park->Walker().Stand({0.4f, 1.6f, -0.7f}, 15, 80);
  RunUntil([&] { return _status->CurrentStatus()->TrackingState == ArTrackingState::Scanning; },
           600);
  EXPECT_EQ(_status->CurrentStatus()->TrackingState, ArTrackingState::Scanning);
}

// Walking on at a brisk pace, 5 cm a frame: the plaza stays tracked in every frame, and the model
// stays on it, whichever way the visitor walks.
TEST_F(ParkAreaTest, AVisitorWalkingOnKeepsThePlaza) {
  Vec3 eye(0, 1.6f, -1);
  TrackFrom(eye, 0);
  struct Walk {
    const char* name;
    float yaw;
    Vec3 step;
  };
  for (const Walk& walk : {Walk{"forwards", 0, {0, 0, 0.05f}}, Walk{"backwards", 0, {0, 0, -0.05f}},
                           Walk{"sideways", 0, {0.05f, 0, 0}}}) {
    SCOPED_TRACE(walk.name);
    for (int frame = 0; frame < 20; ++frame) {
      eye += walk.step;
      _park->Walker().Stand(eye, walk.yaw, 0);
      RunFrames();
      ASSERT_TRUE(IsTracked()) << "lost after " << frame + 1 << " frames";
    }
    EXPECT_LT(ModelError(), 0.15F);
  }
}

}  // namespace
}  // namespace miravo
