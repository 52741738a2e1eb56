/*
 * Checks the order in which the image-tracking edition starts, fails to start and exits. The real
 * manager, tracking service and state managers run against fakes for the UI, session, exposure and
 * configuration, and both the fakes and a listener on the system state write to one list of steps.
 * Run then drives frames until the start task ends and adds game times to those steps, so the
 * tests can check delays as well as order.
 */
#include "ar/editions/EditionSteps.h"
#include "ar/editions/LegacyGameManager.h"
#include "ar/filters/LensViewFilterProvider.h"
#include "ar/imagetarget/ImageTargetArService.h"
#include "ar/state/ArStatusManager.h"
#include "ar/state/SystemStateManager.h"
#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "gameplay/porta/Porta.h"
#include "platform/core/loop/Clock.h"
#include "shell/lifecycle/AppLifeCycleManager.h"
#include "shell/startup/UserGlobalSetting.h"
#include "support/AppTest.h"
#include "support/FixedDirections.h"
#include "ui/framework/IUIManager.h"

namespace miravo {
namespace {

struct FakeSession : Service<IARService> {
  explicit FakeSession(Steps& steps) : steps(steps) {}
  Task<> StartService() override {
    steps.Note("session start");
    return Task<>();
  }
  Task<> StopService() override {
    steps.Note("session stop");
    return Task<>();
  }
  Steps& steps;
};

/// Serves the lens settings, with no lenses, and the error messages; `missing` fails the first.
struct Config : Service<IConfigLoader> {
  // The model type's address selects the answer, and any type other than the lens settings gets
  // the error messages. This is not a coroutine, so the exception leaves the call itself and not a
  // returned task.
  Task<Ref<Object>> GetModelAsync(const ConfigModelType* type, bool) override {
    if (type == &ConfigModelTypeOf<ImageTrackingArFilterRepositorySettingDataModel>()) {
      if (missing) throw InvalidDataError("No image-tracking settings.");
      return TaskOf(type->parse(R"({"ArFilters": []})", "test"));
    }
    return TaskOf(type->parse(R"({"Endpoints": {"UnexpectedError": {"ErrorStatusCodes": {
      "Default": {"ErrorCodes": {"Default": {"Title": "OOPS", "YesButtonText": "OK"}}}}}}})",
                              "test"));
  }
  // Has to be set before the manager starts, as the settings are requested during the start.
  bool missing = false;
};

class LegacyGameManagerTest : public AppTest {
 protected:
  LegacyGameManagerTest() {
    // State changes join the same list as the service calls, so their order relative to each other
    // can be checked.
    _systemState->OnSystemStateChanged.Add(_systemState.Get(), [this](SystemState state, auto) {
      _steps.Note("system:" + EnumName(state));
    });
    _status->Initialize();
  }
  ~LegacyGameManagerTest() override { _status->Dispose(); }

  /// Each step, and the game time in tenths of a second since the start when it is not 0.
  std::vector<std::string> Run(const Task<>& task) {
    // Times count from this call, not from the start of the task. Steps noted before it, while
    // StartService was still running, are picked up at the first poll and count as time 0.
    const double start = AppWide<Clock>().Time();
    std::vector<std::string> timed;
    size_t seen = 0;
    RunUntil([&] {
      // New steps are collected before the task is tested for completion, so those from its last
      // frame are not lost.
      for (; seen < _steps.lines.size(); ++seen) {
        // A step gets the time of the poll that finds it, rounded to tenths: 0.5 seconds becomes
        // "@5", and anything under 0.05 gets no suffix.
        const long tenths = std::lround((AppWide<Clock>().Time() - start) * 10);
        timed.push_back(_steps.lines[seen] + (tenths > 0 ? "@" + std::to_string(tenths) : ""));
      }
      return task.IsDone();
    });
    return timed;
  }

  // Declared first because the fakes below keep a reference to it; members are built in this order
  // and destroyed in reverse. The same order lets later initializers use the earlier members.
  Steps _steps;
  Ref<FakeUi> _ui = Make<FakeUi>(_steps);
  Ref<Config> _config = Make<Config>();
  Ref<SystemStateManager> _systemState = Make<SystemStateManager>();
  Ref<ArStatusManager> _status = Make<ArStatusManager>(Make<FixedDirections>(), _systemState);
  Ref<Container> _container = Make<Container>();
  Ref<ImageTargetArService> _tracking =
      Make<ImageTargetArService>(_config, Make<LensViewFilterProvider>(Make<Porta>(), _container),
                                 Make<FakeSession>(_steps), nullptr, _status, _systemState);
  Ref<UserGlobalSetting> _setting = Make<UserGlobalSetting>();
  Ref<LegacyGameManager> _manager = Make<LegacyGameManager>(
      _ui, _tracking, Make<FakeExposure>(_steps), _systemState, _setting, nullptr, _config);
};

TEST_F(LegacyGameManagerTest, StartsTrackingThenOpensTheLensViewHalfASecondLater) {
  const Task<> starting = _manager->StartService();
  // The system state is reported as Active twice, before and after the session starts. Just the
  // last two steps wait for the half second.
  EXPECT_THAT(Run(starting),
              ElementsAre("system:Active", "session start", "system:Active", "exposure start",
                          "close loading@5", "show:LENS_VIEW_PAGE@5"));
  // Get rethrows a failure of the task, so a start that failed after these steps would still fail
  // the test.
  starting.Get();
}

TEST_F(LegacyGameManagerTest, AFailedStartLeavesTheErrorOverTheLandingPage) {
  _config->missing = true;
  const Task<> starting = _manager->StartService();
  // The settings fail before the session is started, yet the session is stopped all the same. The
  // landing page comes before the error, since clearing the panels afterwards would remove the
  // message too.
  EXPECT_THAT(Run(starting),
              ElementsAre("system:Active", "system:Pause", "session stop", "close loading",
                          "destroy all", "show:LANDING_PAGE", "error:OOPS"));
  EXPECT_THROW(starting.Get(), InvalidDataError) << "the start flow still sees the failure";
  EXPECT_TRUE(_ui->error.YesAction) << "its button leaves for the host app";
}

TEST_F(LegacyGameManagerTest, ExitStopsTrackingAndShowsTheLandingPage) {
  // Nothing was started beforehand, and Exit still runs its full sequence. Unlike a failed start,
  // it does not close the loading panel.
  _manager->Exit();
  RunFrames();
  EXPECT_THAT(_steps.lines,
              ElementsAre("system:Pause", "session stop", "destroy all", "show:LANDING_PAGE"));
}

}  // namespace
}  // namespace miravo
