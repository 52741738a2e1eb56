/*
 * Drives the permission services, the location availability checkers and the map consent against a
 * simulated phone, whose permission table a test sets before a call and reads after it. Requests
 * are answered through events, which a listener object collects; a test lets frames run where a
 * dialog is involved and then takes what arrived. On Android the user record is read back from
 * storage too, because there the service stores a result as well as reporting it. The map consent
 * takes another path: the message to the host is captured, and the reply is handed to the message
 * broker.
 */
#include "hostbridge/messaging/NativeMessageBroker.h"
#include "hostbridge/permissions/AndroidPermissionService.h"
#include "hostbridge/permissions/EditorPermissionService.h"
#include "hostbridge/permissions/ServiceAvailabilityCheckers.h"
#include "hostbridge/permissions/iOSPermissionService.h"
#include "player/phone/SimulatedPermissions.h"
#include "shell/records/LocalDbContext.h"
#include "shell/storage/PersistentDataPathDataStorage.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

using ResultType = IPermissionService::ResultType;
using Status = UserInfoModel::PermissionStatus;

// Installs no phone by itself, so each test or derived fixture picks its platform first. The
// editor test runs without installing one.
class PermissionServiceTest : public AppTest {
 protected:
  // Handed to each event's Add beside the handler that writes here. One list per permission lets a
  // test show that a camera request raises no location event.
  struct Listener : Object {
    std::vector<ResultType> location;
    std::vector<ResultType> camera;
  };

  SimulatedPhone& Install(PhonePlatform platform) {
    return SimulatedPhone::Install({.platform = platform, .dataFolder = Folder() / "phone"});
  }

  // Call it before the request under test, as an event raised earlier is not recorded. The
  // handlers capture the fixture, so the service must not raise events after the fixture is gone.
  void Listen(IPermissionService& service) {
    service.OnLocationPermissionRequestResult().Add(
        _listener.Get(), [this](ResultType result) { _listener->location.push_back(result); });
    service.OnCameraPermissionRequestResult().Add(
        _listener.Get(), [this](ResultType result) { _listener->camera.push_back(result); });
  }

  /// Lets the dialog be answered and what follows be stored.
  static void Settle() { RunFrames(3); }

  // Hands over the events so far and leaves the list empty, so the next check counts only what
  // came after this one.
  std::vector<ResultType> TakeCamera() { return std::exchange(_listener->camera, {}); }
  std::vector<ResultType> TakeLocation() { return std::exchange(_listener->location, {}); }

  Ref<Listener> _listener = Make<Listener>();
};

class AndroidPermissionTest : public PermissionServiceTest {
 protected:
  // The order matters. The phone is installed first, then the default initializers make the
  // context and the service. The context is initialized before the service whose repository rests
  // on it, and listening comes last, so events raised during the service's Initialize would not be
  // counted.
  AndroidPermissionTest() : _phone(Install(PhonePlatform::Android)) {
    _context->Initialize();
    _service->Initialize();
    Listen(*_service);
  }
  // Runs before the members and the base fixture are destroyed, so the service is shut down while
  // the phone, the context and the listener still exist.
  ~AndroidPermissionTest() override { _service->Dispose(); }

  /// The record as its file will hold it once the writes under way have landed.
  static UserInfoModel Stored() {
    // Goes through a new storage object rather than `_context`, so the tests compare what was
    // written and not the record held in memory.
    return Await(Make<PersistentDataPathDataStorage>()->LoadJson<UserInfoModel>("UserInfoModel"));
  }

  // Must stay the first member: members are initialized in the order of their declaration, and the
  // storage and the service below are made with the phone already in place.
  SimulatedPhone& _phone;
  Ref<LocalDbContext> _context =
      Make<LocalDbContext>(Make<PersistentDataPathDataStorage>(), Make<StoryBookConfig>());
  Ref<AndroidPermissionService> _service =
      Make<AndroidPermissionService>(Make<UpdatableRepository<UserInfoModel>>(_context));
};

// Runs at the simulated phone's own SDK level; the test after this one lowers it to get the older
// behaviour.
TEST_F(AndroidPermissionTest, FromAndroid11TheSecondRefusalIsStoredAsFinal) {
  _phone.permissions["camera"].answer = VisitorAnswer::Deny;
  // One row per request: the event raised, then the status stored. The second row is where they
  // part: the event still says plain NOT_ALLOW while the record is already final. Only the third
  // request reports that finality.
  const std::pair<ResultType, Status> expected[] = {
      {ResultType::NOT_ALLOW, Status::NOT_ALLOW},
      {ResultType::NOT_ALLOW, Status::NOT_ALLOW_AND_DONT_ASK_AGAIN},
      {ResultType::NOT_ALLOW_AND_DONT_ASK_AGAIN, Status::NOT_ALLOW_AND_DONT_ASK_AGAIN},
  };
  for (const auto& [event, stored] : expected) {
    _service->RequestCameraPermission();
    // The answer and the write both take frames, so neither check below would hold straight after
    // the request.
    Settle();
    EXPECT_THAT(TakeCamera(), ElementsAre(event));
    EXPECT_EQ(Stored().cameraPermissionStatus, stored);
  }
  // The third request the system refuses by itself.
  EXPECT_EQ(_phone.permissions["camera"].dialogsShown, 2);
  EXPECT_THAT(TakeLocation(), IsEmpty());
}

TEST_F(AndroidPermissionTest, BeforeAndroid11EveryRefusalIsPlain) {
  // SDK level 29 is Android 10, the last before 11. Three refusals there give three dialogs, and
  // the record never becomes final.
  _phone.Java().sdkLevel = 29;
  _phone.permissions["camera"].answer = VisitorAnswer::Deny;
  for (int request = 0; request < 3; ++request) {
    _service->RequestCameraPermission();
    Settle();
    EXPECT_THAT(TakeCamera(), ElementsAre(ResultType::NOT_ALLOW));
    EXPECT_EQ(Stored().cameraPermissionStatus, Status::NOT_ALLOW);
  }
  EXPECT_EQ(_phone.permissions["camera"].dialogsShown, 3);
}

TEST_F(AndroidPermissionTest, ARefusalForGoodIsReportedOnlyOnceStored) {
  // Here the very first refusal is final. The event still says NOT_ALLOW, the record holds
  // NOT_ALLOW_AND_DONT_ASK_AGAIN, and the next request reports what was stored.
  _phone.permissions["location"].answer = VisitorAnswer::DenyAlways;
  _service->RequestLocationPermission();
  Settle();
  EXPECT_THAT(TakeLocation(), ElementsAre(ResultType::NOT_ALLOW));
  EXPECT_EQ(Stored().locationPermissionStatus, Status::NOT_ALLOW_AND_DONT_ASK_AGAIN);

  // The system no longer asks, and says so at once.
  _service->RequestLocationPermission();
  Settle();
  EXPECT_THAT(TakeLocation(), ElementsAre(ResultType::NOT_ALLOW_AND_DONT_ASK_AGAIN));
  EXPECT_EQ(_phone.permissions["location"].dialogsShown, 1);

  // Puts the permission back to the state before it was ever asked for. The final refusal still in
  // the record must not stop the service from asking again, and the new answer replaces it.
  _phone.permissions["location"].state = PermissionState::Unknown;
  _phone.permissions["location"].answer = VisitorAnswer::Allow;
  _service->RequestLocationPermission();
  Settle();
  EXPECT_THAT(TakeLocation(), ElementsAre(ResultType::ALLOW));
  EXPECT_EQ(Stored().locationPermissionStatus, Status::ALLOW);
}

// The system's state wins over the record. Granted over a stored NOT_ALLOW answers true and turns
// the record to ALLOW; Denied over a stored ALLOW answers false and turns it to NOT_ALLOW. A
// stored final refusal stays when the system is Blocked, and UNKNOWN stays when it has no answer
// yet.
TEST_F(AndroidPermissionTest, AskingWhetherGrantedBringsTheRecordInLineWithTheSystem) {
  struct Case {
    PermissionState system;
    Status stored;
    bool isGranted;
    Status after;
  };
  const Case cases[] = {
      {PermissionState::Granted, Status::NOT_ALLOW, true, Status::ALLOW},
      {PermissionState::Denied, Status::ALLOW, false, Status::NOT_ALLOW},
      {PermissionState::Blocked, Status::NOT_ALLOW_AND_DONT_ASK_AGAIN, false,
       Status::NOT_ALLOW_AND_DONT_ASK_AGAIN},
      {PermissionState::Unknown, Status::UNKNOWN, false, Status::UNKNOWN},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(EnumName(each.stored));
    // A second repository over the same context yields the same record object the service works
    // on. That is why setting `user` prepares the case and reading it afterwards shows the
    // service's change.
    const auto user = Await(Make<UpdatableRepository<UserInfoModel>>(_context)->GetAsync());
    user->cameraPermissionStatus = each.stored;
    _phone.permissions["camera"].state = each.system;

    EXPECT_EQ(_service->IsCameraPermissionGranted(), each.isGranted);
    Settle();
    EXPECT_EQ(user->cameraPermissionStatus, each.after);
    // The status was set in memory only, so where the service changes nothing the file may still
    // hold an earlier row's value: NOT_ALLOW from the second row while the third expects the final
    // refusal.
    if (each.after != each.stored) EXPECT_EQ(Stored().cameraPermissionStatus, each.after);
  }
  // Asking is not requesting: none of the four rows may raise a result event.
  EXPECT_THAT(TakeCamera(), IsEmpty());
}

TEST_F(AndroidPermissionTest, TheSettingsPageIsTheAppsDetails) {
  _phone.Java().packageName = "com.example.park";
  _service->OpenDevicePermissionSetting();
  const auto& started = _phone.Java().startedActivities;
  // Stops the test here if nothing was started, since the checks below index the first entry.
  ASSERT_EQ(started.size(), 1);
  EXPECT_EQ(started[0].action, "android.settings.APPLICATION_DETAILS_SETTINGS");
  EXPECT_EQ(started[0].data, "package:com.example.park");
  EXPECT_THAT(started[0].categories, ElementsAre("android.intent.category.DEFAULT"));
  EXPECT_EQ(started[0].flags, 0x10000000);
}

TEST_F(PermissionServiceTest, IosReportsAFormerRefusalWithoutAsking) {
  auto& phone = Install(PhonePlatform::iOS);
  const auto service = Make<iOSPermissionService>();
  service->Initialize();
  Listen(*service);

  // Reduced location access counts as not granted, and as an answer already given. The request
  // therefore reports a final refusal within the call, with no dialog and no frames run in
  // between.
  phone.permissions["location"].state = PermissionState::Reduced;
  EXPECT_FALSE(service->IsLocationPermissionGranted());
  service->RequestLocationPermission();
  EXPECT_THAT(TakeLocation(), ElementsAre(ResultType::NOT_ALLOW_AND_DONT_ASK_AGAIN));
  EXPECT_EQ(phone.permissions["location"].dialogsShown, 0);

  // The camera has not been asked for yet, so this time a dialog appears and the event arrives
  // only after frames have run. The second request finds the refusal and answers at once.
  phone.permissions["camera"].answer = VisitorAnswer::Deny;
  service->RequestCameraPermission();
  EXPECT_THAT(TakeCamera(), IsEmpty());
  Settle();
  EXPECT_THAT(TakeCamera(), ElementsAre(ResultType::NOT_ALLOW));
  service->RequestCameraPermission();
  EXPECT_THAT(TakeCamera(), ElementsAre(ResultType::NOT_ALLOW_AND_DONT_ASK_AGAIN));

  // Back to never asked, so the dialog is shown again. No answer was set for location, and the
  // simulated visitor allows by default.
  phone.permissions["location"].state = PermissionState::Unknown;
  service->RequestLocationPermission();
  Settle();
  EXPECT_THAT(TakeLocation(), ElementsAre(ResultType::ALLOW));
  EXPECT_TRUE(service->IsLocationPermissionGranted());

  service->OpenDevicePermissionSetting();
  // Still one: the second camera request was answered without a dialog.
  EXPECT_EQ(AppWide<SimulatedPhone>().permissions["camera"].dialogsShown, 1);
  service->Dispose();
}

// The grant happens within the call, so no frames are run before the checks. It covers the camera
// alone; location stays refused.
TEST_F(PermissionServiceTest, TheEditorGrantsOnRequest) {
  const auto service = Make<EditorPermissionService>();
  Listen(*service);
  EXPECT_FALSE(service->IsCameraPermissionGranted());
  service->RequestCameraPermission();
  EXPECT_TRUE(service->IsCameraPermissionGranted());
  EXPECT_FALSE(service->IsLocationPermissionGranted());
  EXPECT_THAT(TakeCamera(), ElementsAre(ResultType::ALLOW));
  EXPECT_THAT(TakeLog(LogLevel::Info), ElementsAre("Editor RequestCameraPermission"));
}

TEST_F(PermissionServiceTest, LocationIsAvailableWithThePermissionAndTheSwitch) {
  struct Case {
    PhonePlatform platform;
    PermissionState permission;
    bool isSwitchedOn;
    bool isAvailable;
  };
  const Case cases[] = {
      {PhonePlatform::Android, PermissionState::Granted, true, true},
      {PhonePlatform::Android, PermissionState::Granted, false, false},
      {PhonePlatform::Android, PermissionState::Denied, true, false},
      {PhonePlatform::iOS, PermissionState::Granted, true, true},
      {PhonePlatform::iOS, PermissionState::Reduced, true, false},
      {PhonePlatform::iOS, PermissionState::Granted, false, false},
  };
  // One phone serves the rows of both platforms, since each row sets the permission and the switch
  // afresh.
  auto& phone = Install(PhonePlatform::Android);
  // Both systems read the one table of the simulated phone.
  AppWide<Phone>().iosPermissions = Make<SimulatedIosPermissions>(phone.permissions);
  const auto android = Make<AndroidServiceAvailabilityChecker>();
  const auto ios = Make<iOSServiceAvailabilityChecker>();
  for (const Case& each : cases) {
    phone.permissions["location"].state = each.permission;
    phone.System().isLocationServiceEnabled = each.isSwitchedOn;
    // The cast gives both branches the interface as their common type. Without it the conditional
    // would have two different checker types and would not compile.
    auto& checker = each.platform == PhonePlatform::Android
                        ? static_cast<IServiceAvailabilityChecker&>(*android)
                        : *ios;
    EXPECT_EQ(checker.IsLocationServiceAvailable(), each.isAvailable)
        << EnumName(each.platform) << " " << EnumName(each.permission) << " " << each.isSwitchedOn;
  }
  // The last row left the location switch off, so this shows that the editor's checker does not
  // depend on it.
  EXPECT_TRUE(Make<EditorServiceAvailabilityChecker>()->IsLocationServiceAvailable());
}

/// The map consent, asked of an Android host through its Java class.
class MapConsentTest : public PermissionServiceTest {
 protected:
  MapConsentTest() {
    WriteFile("Settings.json", R"({"ProjectSymbols": {"EXPORT_NATIVE": true}})");
    Install(PhonePlatform::Android)
        .Host()
        .Received.Add(_listener.Get(),
                      [this](const std::string& message) { _sent.push_back(message); });
  }

  /// Asks or records the consent, and answers as the host.
  bool Consent(IPermissionService& service, bool isRecording, const std::string& reply) {
    // The task is kept rather than awaited here, because it waits for the reply that is handed in
    // further down.
    const Task<bool> consent =
        isRecording ? service.SetBaiduMapPermission() : service.GetBaiduMapPermission();
    RunFrames();
    // Throws if the request never reached the host. Clearing the list afterwards puts the next
    // call's message at index 0 again.
    const auto sent = MessageJson::Parse(_sent.at(0));
    _sent.clear();
    EXPECT_EQ(sent.action,
              isRecording ? "SetBaiduMapPermissionRequest" : "GetBaiduMapPermissionRequest");
    EXPECT_EQ(sent.value, isRecording ? "true" : "");
    NativeMessageBroker::Instance().OnMessageReceived(MessageJson(
        isRecording ? "SetBaiduMapPermissionResponse" : "GetBaiduMapPermissionResponse", reply));
    return Await(consent);
  }

  std::vector<std::string> _sent;
};

TEST_F(MapConsentTest, TheHostsReplyIsComparedExactly) {
  const auto context =
      Make<LocalDbContext>(Make<PersistentDataPathDataStorage>(), Make<StoryBookConfig>());
  // The order must match the columns of `consents`, as the loop below uses one index for both. All
  // three services talk to the Android host of the fixture.
  const Ref<IPermissionService> services[] = {
      Make<AndroidPermissionService>(Make<UpdatableRepository<UserInfoModel>>(context)),
      Make<iOSPermissionService>(), Make<EditorPermissionService>()};
  struct Case {
    bool isRecording;
    std::string reply;
    std::array<bool, 3> consents;  // Android, iOS, editor
  };
  // When asking, only the exact text `true` is a consent, so `TRUE` is a refusal on all three.
  // When recording, Android takes `success`, iOS takes `true` and the editor takes either: the
  // reply `success` gives true, false, true.
  const Case cases[] = {
      {false, "true", {true, true, true}},     {false, "TRUE", {false, false, false}},
      {false, "false", {false, false, false}}, {true, "success", {true, false, true}},
      {true, "true", {false, true, true}},     {true, "failed", {false, false, false}},
  };
  for (const Case& each : cases) {
    for (size_t service = 0; service < 3; ++service) {
      EXPECT_EQ(Consent(*services[service], each.isRecording, each.reply), each.consents[service])
          << each.reply << " to service " << service;
    }
  }
}

}  // namespace
}  // namespace miravo
