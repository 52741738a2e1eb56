/*
 * Runs the start of the AR scene in a real container, with fakes for the services around it, and
 * checks where the visitor ends up: at a panel, in the lens view or at a reported failure. The
 * fixture keeps hold of the fakes it binds, so a test steers the flow by setting their fields and
 * the config text. Start then fires the flow, plays the host's part when a location is asked for,
 * and returns the panel calls that FakeUi noted. A resume of the app goes through the signal bus
 * instead and is judged by how often tracking was paused.
 */
#include "ar/editions/IGameManager.h"
#include "ar/session/IArTrackingService.h"
#include "ar/start/ArStarterService.h"
#include "ar/start/LensViewLocationCheckingService.h"
#include "ar/start/RangeChecker.h"
#include "ar/state/SystemStateManager.h"
#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "hostbridge/HostBridgeTest.h"
#include "hostbridge/location/LocationProvider.h"
#include "hostbridge/location/LocationUtility.h"
#include "hostbridge/messaging/HostLifeCycleEventSignalBus.h"
#include "hostbridge/permissions/IPermissionService.h"
#include "platform/inject/Container.h"
#include "shell/records/UpdatableRepository.h"
#include "shell/records/UserRecords.h"
#include "ui/framework/IUIManager.h"

namespace miravo {
namespace {

// Hands out the same record it holds, so a test that sets a field on `record` changes what the
// next GetAsync caller reads.
struct FakeStoryRepo : Service<IUpdatableRepository<StoryInfoModel>> {
  Task<> Update(Ref<StoryInfoModel> instance) override {
    record = std::move(instance);
    return Task<>();
  }
  Task<Ref<StoryInfoModel>> GetAsync() override { return TaskOf(record); }
  Ref<StoryInfoModel> record = Make<StoryInfoModel>();
};

// The request methods do nothing and neither event is fired here, so the answers come from the
// three flags alone. They start as granted; a test switches off what it needs missing.
struct FakePermissions : Service<IPermissionService> {
  Event<ResultType>& OnLocationPermissionRequestResult() override { return locationResult; }
  Event<ResultType>& OnCameraPermissionRequestResult() override { return cameraResult; }
  bool IsLocationPermissionGranted() override { return hasLocation; }
  void RequestLocationPermission() override {}
  Task<bool> GetBaiduMapPermission() override { return TaskOf(hasMapConsent); }
  Task<bool> SetBaiduMapPermission() override { return TaskOf(true); }
  bool IsCameraPermissionGranted() override { return hasCamera; }
  void RequestCameraPermission() override {}
  void OpenDevicePermissionSetting() override {}

  Event<ResultType> locationResult;
  Event<ResultType> cameraResult;
  bool hasLocation = true;
  bool hasCamera = true;
  bool hasMapConsent = true;
};

struct FakeAvailability : Service<IServiceAvailabilityChecker> {
  bool IsLocationServiceAvailable() override { return isOn; }
  bool isOn = true;
};

/// Notes what the flow asks of the panel stack: "show:KEY", "close", "loading".
struct FakeUi : Service<IUIManager> {
  void Initialize() override {}
  Task<Ref<UIPanel>> ShowResourceDownloadCanvas() override { return TaskOf(Ref<UIPanel>()); }
  void CloseResourceDownloadCanvas() override {}
  Task<Ref<UIPanel>> ShowPreDownloadPanelByKey(std::string) override {
    return TaskOf(Ref<UIPanel>());
  }
  void ClosePreDownloadPanelByKey() override {}
  Task<> ShowErrorPanel(ErrorMessage) override { return Task<>(); }
  void CloseErrorPanel() override {}
  Task<> ShowLoadingPanel() override { return Note("loading"); }
  void CloseLoadingPanel() override {}
  // Writes the same form as ShowPanelByKey, so the expectations hold whichever of the two the flow
  // uses. The methods that return a bare Task leave no line in `calls`.
  Task<> ShowPanel(UiPanelType type, bool, std::any) override {
    return Note("show:" + std::string(KeyOf(type)));
  }
  Task<> ShowPanelByKey(std::string key, bool, std::any) override { return Note("show:" + key); }
  Task<> ShowPanelByName(std::string, bool, std::any) override { return Task<>(); }
  Ref<UIPanel> CurrentPanel() override { return nullptr; }
  bool IsStacked(UiPanelType) const override { return false; }
  Task<> CloseTopPanel() override { return Note("close"); }
  Task<> ClosePanelTil(UiPanelType) override { return Task<>(); }
  Task<> ClosePanelTil(std::string) override { return Task<>(); }
  Task<> ClosePanelByName(std::string) override { return Task<>(); }
  Task<> ClosePanelByKey(std::string) override { return Task<>(); }
  Task<> DestroyAllPanels() override { return Task<>(); }

  Task<> Note(std::string line) {
    calls.push_back(std::move(line));
    return Task<>();
  }
  std::vector<std::string> calls;
};

// One object plays both interfaces, and the fixture binds it under both, so starts and pauses are
// counted in one place.
struct FakeEdition : Service<IGameManager, IArTrackingService> {
  Task<> StartService() override {
    ++starts;
    return Task<>();
  }
  void Exit() override {}
  void Pause() override { ++pauses; }
  int starts = 0;
  int pauses = 0;
};

/// Serves "appGeneralSetting" from its text.
struct FakeConfigLoader : Service<IConfigLoader> {
  // Parses the text anew on every call, so a Setting made between two starts reaches the next
  // load. The requested type supplies the parser, but the text is the same for any type.
  Task<Ref<Object>> GetModelAsync(const ConfigModelType* type, bool) override {
    return TaskOf(type->parse(appGeneralSetting, "appGeneralSetting"));
  }
  std::string appGeneralSetting;
};

/// Where the visitor stands. The host's coordinates bring it back to within a few metres.
constexpr double kGateLat = 22.3;
constexpr double kGateLng = 114.0;

class ArStartTest : public HostBridgeTest {
 protected:
  ArStartTest() {
    Container& c = *_container;
    c.BindInstance(_story).As<IUpdatableRepository<StoryInfoModel>>();
    c.BindInstance(_permissions).As<IPermissionService>();
    c.BindInstance(_availability).As<IServiceAvailabilityChecker>();
    c.BindInstance(_ui).As<IUIManager>();
    c.BindInstance(_config).As<IConfigLoader>();
    c.BindInstance(_edition).As<IGameManager, IArTrackingService>();
    c.Bind<SystemStateManager>().AsInterfacesAndSelf();
    c.Bind<LocationProvider>();
    c.Bind<RangeChecker>();
    c.Bind<HostLifeCycleEventSignalBus>();
    c.Bind<ArStarterService>().AsInterfacesAndSelf();
    c.Bind<LensViewLocationCheckingService>().AsInterfacesAndSelf();
    // Comes after the last binding and before the first Resolve, so that the services find the
    // fakes in place.
    _container->Initialize();
    _starter = _container->Resolve<ArStarterService>();
    _starter->OnStartFailed.Add(&owner, [this] { ++_failures; });
    // The list must not be empty here: without areas the flow never asks the host for a location,
    // and the test of the host's "ERROR" reply depends on being asked.
    Setting(true, true, false, R"([{"Lat": 22.3, "Long": 114.01, "Range": 1030}])");
  }
  ~ArStartTest() override { _container->Dispose(); }

  static std::string_view Bool(bool value) { return value ? "true" : "false"; }

  void Setting(bool location, bool camera, bool map, std::string_view areas) {
    // Doubled braces come out as single ones. `areas` goes in as it is, so it must already be a
    // JSON array: "[]" gives "AvailableLocations": [].
    _config->appGeneralSetting =
        Format(R"({{"RequireLocationPermission": {0}, "RequireCameraPermission": {1},
                    "RequireInteractiveMapPermission": {2}, "AvailableLocations": {3}}})",
               Bool(location), Bool(camera), Bool(map), areas);
  }

  /// Runs one start; the host answers a location request with the visitor at the gate, in the
  /// host's coordinates, or with `hostReply` when one is given.
  std::vector<std::string> Start(std::string hostReply = "") {
    // The table test calls this repeatedly on one fixture, so the notes and the flag of the
    // previous run have to go first.
    _ui->calls.clear();
    _asked = false;
    _starter->StartArScene();
    // Lets the flow get as far as its location request; the messages are read only after that.
    RunFrames(2);
    for (const MessageJson& sent : TakeSent()) {
      if (sent.action != "GetLocation") continue;
      _asked = true;
      double lat = 0;
      double lng = 0;
      LocationUtility::WGS84ToBD09(kGateLat, kGateLng, lat, lng);
      FromHost("PassCurrentLocation",
               hostReply.empty() ? fmt::format("{:.12f},{:.12f}", lat, lng) : hostReply);
    }
    // The flow goes on from the host's answer in these frames, and the panel calls are complete
    // only afterwards.
    RunFrames(2);
    return _ui->calls;
  }

  SystemState State() { return _container->Resolve<ISystemStateManager>()->CurrentState(); }

  Ref<Container> _container = Make<Container>();
  Ref<FakeStoryRepo> _story = Make<FakeStoryRepo>();
  Ref<FakePermissions> _permissions = Make<FakePermissions>();
  Ref<FakeAvailability> _availability = Make<FakeAvailability>();
  Ref<FakeUi> _ui = Make<FakeUi>();
  Ref<FakeConfigLoader> _config = Make<FakeConfigLoader>();
  Ref<FakeEdition> _edition = Make<FakeEdition>();
  Ref<ArStarterService> _starter;
  bool _asked = false;
  int _failures = 0;
};

TEST_F(ArStartTest, MeasuresOnTheSphereOfTheParksMaps) {
  // At latitude 22.3, a hundredth of a degree of longitude is 1029.67 m on a sphere of radius
  // 6376.5 km. A radius of 6371 km would give 1028.79 and 6378.137 km would give 1029.94, both
  // outside the tolerance. The third argument differs within both pairs and does not count: the
  // second distance is exactly 0.
  const double distance =
      RangeChecker::GetDistance(Location(22.3, 114.0, 0), Location(22.3, 114.01, 500));
  EXPECT_NEAR(distance, 1029.67, 0.01);
  EXPECT_EQ(RangeChecker::GetDistance(Location(22.3, 114.0, 0), Location(22.3, 114.0, 9)), 0);
}

TEST_F(ArStartTest, SendsTheVisitorToTheFirstCheckThatFailsOrIntoTheLensView) {
  const std::vector<std::string> lensView = {"close", "close", "loading"};
  const std::vector<std::string> permission = {"show:PERMISSION_PAGE"};
  // `location`, `camera` and `map` say what the config requires, the `has` fields what the visitor
  // has granted. With nothing required, missing grants and a far-off area do not matter. An empty
  // area list lets the visitor in without asking for a location, and one matching area out of
  // several is enough. The gate is 1029.67 m from the area's centre, so ranges of 1040 and 1020
  // leave about 10 m on either side for the few metres lost in converting coordinates.
  const struct {
    std::string_view what;
    bool accepted, location, camera, map;
    bool hasLocation, hasCamera, hasMapConsent;
    std::string_view areas;
    std::vector<std::string> calls;
    bool asksWhere;
  } cases[] = {
      {"terms not accepted", false, true, true, true, false, false, false, "[]", permission, false},
      {"no camera", true, true, true, false, true, false, true, "[]", permission, false},
      {"no location", true, true, false, false, false, true, true, "[]", permission, false},
      {"no map consent", true, false, false, true, false, false, false, "[]", permission, false},
      {"nothing required", true, false, false, false, false, false, false,
       R"([{"Lat": 0, "Long": 0, "Range": 1}])", lensView, false},
      {"no park areas", true, true, true, false, true, true, true, "[]", lensView, false},
      {"within range", true, true, true, false, true, true, true,
       R"([{"Lat": 0, "Long": 0, "Range": 1}, {"Lat": 22.3, "Long": 114.01, "Range": 1040}])",
       lensView, true},
      {"out of range",
       true,
       true,
       true,
       false,
       true,
       true,
       true,
       R"([{"Lat": 22.3, "Long": 114.01, "Range": 1020}])",
       {"show:OUT_OF_RANGE_PAGE"},
       true},
  };
  for (const auto& c : cases) {
    _story->record->isAcceptedTAndC = c.accepted;
    Setting(c.location, c.camera, c.map, c.areas);
    _permissions->hasLocation = c.hasLocation;
    _permissions->hasCamera = c.hasCamera;
    _permissions->hasMapConsent = c.hasMapConsent;
    // The cases share one edition and its count keeps growing, so each case compares with the
    // count just before its own start.
    const int starts = _edition->starts;
    EXPECT_EQ(Start(), c.calls) << c.what;
    EXPECT_EQ(_asked, c.asksWhere) << c.what;
    const bool entered = c.calls == lensView;
    EXPECT_EQ(_edition->starts, starts + (entered ? 1 : 0)) << c.what;
    if (c.calls == permission) {
      EXPECT_EQ(State(), SystemState::Permission) << c.what;
      EXPECT_THAT(TakeLog(LogLevel::Info), Contains("Permission not granted")) << c.what;
    }
  }
  // Being sent to the permission or out-of-range page is a regular outcome and must not raise
  // OnStartFailed.
  EXPECT_EQ(_failures, 0);
}

TEST_F(ArStartTest, AnErrorEndsTheFlowWithNothingShownAndLetsTheScreenOfferTheStartAgain) {
  _story->record->isAcceptedTAndC = true;
  // The fixture's setting requires location, so the flow stops at the switched-off service before
  // it asks the host anything.
  _availability->isOn = false;
  EXPECT_THAT(Start(), IsEmpty());
  EXPECT_FALSE(_asked);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Location service not available")));
  EXPECT_EQ(_failures, 1);

  _availability->isOn = true;
  // With the service back on, the request does go out, and this time the host's answer is what
  // fails.
  EXPECT_THAT(Start("ERROR"), IsEmpty());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Received ERROR from native location")));
  EXPECT_EQ(_failures, 2);
  EXPECT_EQ(_edition->starts, 0);
}

TEST_F(ArStartTest, AResumeOutOfTheParkOrWithoutLocationPausesTracking) {
  // Acts out one return to the app with the given areas. The host answers 0,0, some 12,000 km from
  // the gate, so an area around the gate is out of range.
  const auto resume = [&](std::string_view areas) {
    Setting(true, true, false, areas);
    _ui->calls.clear();
    _container->Resolve<HostLifeCycleEventSignalBus>()->FireOnAppResumeSignal();
    RunFrames(2);
    for (const MessageJson& sent : TakeSent()) {
      if (sent.action == "GetLocation") FromHost("PassCurrentLocation", "0,0");
    }
    RunFrames(2);
    return _ui->calls;
  };
  // No areas means no range to leave, so tracking goes on.
  EXPECT_THAT(resume("[]"), IsEmpty());
  EXPECT_EQ(_edition->pauses, 0);
  EXPECT_THAT(resume(R"([{"Lat": 22.3, "Long": 114.0, "Range": 100}])"),
              ElementsAre("show:OUT_OF_RANGE_PAGE"));
  EXPECT_EQ(_edition->pauses, 1);
  _availability->isOn = false;
  // The areas are empty again, so this pause comes from the missing location service alone, and no
  // panel is shown for it.
  EXPECT_THAT(resume("[]"), IsEmpty());
  EXPECT_EQ(_edition->pauses, 2);
}

}  // namespace
}  // namespace miravo
