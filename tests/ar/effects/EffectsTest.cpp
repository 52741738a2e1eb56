/*
 * Checks when a shown effect sends its analytics event, and how a chosen lens becomes an effect
 * state and targets for the direction provider. The first fixture builds an effect, injects a
 * recording analytics service and switches the object on and off over counted frames. The second
 * puts the real status and system managers behind a tracking service and a handler, with recording
 * fakes for the targets, the settings and the zone. Each of its tests changes a lens, an area or a
 * state through the service or the managers, then reads the fakes or the current status. The
 * handler must have read its settings before an area is handed over.
 */
#include "ar/ArComponents.h"
#include "ar/effects/ArEffectDirector.h"
#include "ar/effects/ArEffectHandler.h"
#include "ar/effects/ArMagicTrackingService.h"
#include "ar/effects/SelvikArEffectHandler.h"
#include "ar/state/ArStatusManager.h"
#include "ar/state/SystemStateManager.h"
#include "ar/zones/IValidViewAreaManager.h"
#include "content/ContentComponents.h"
#include "content/config/IConfigLoader.h"
#include "content/tags/SceneObjectTagService.h"
#include "hostbridge/analytics/IAAManager.h"
#include "lensview/signage/ISelvikSignageController.h"
#include "platform/core/loop/Clock.h"
#include "platform/inject/Container.h"
#include "platform/motion/MotionComponents.h"
#include "platform/motion/timeline/TimelineDirector.h"
#include "platform/scene/Transform.h"
#include "shell/objects/SceneObjectManager.h"
#include "support/AppTest.h"
#include "support/FixedDirections.h"
#include "support/FixedSignage.h"

namespace miravo {
namespace {

// Keeps just the name of each value, in the order fired, so a test can check both the count and
// the order.
struct Analytics : Service<IAAManager> {
  void FireAnalyticEvent(ValueContent& value) override { fired.push_back(value.name); }
  std::vector<std::string> fired;
};

class EffectDirectorTest : public AppTest {
 protected:
  EffectDirectorTest() {
    RegisterMotionComponents();
    RegisterArComponents();
    // Bound before any tree is injected, since the effect gets its analytics service from this
    // container.
    _container->BindInstance<IAAManager>(_analytics);
    // Calendar time that follows the frames.
    AppWide<Clock>().SetUtcNow(DateTime(std::chrono::seconds(1'800'000'000)));
  }

  Ref<Container> _container = Make<Container>();
  Ref<Analytics> _analytics = Make<Analytics>();
};

// Showings fall at 0 s, 0.1 s and 0.3 s. The second is held back and the third counts, so the
// interval lies above 0.1 s and is no longer than 0.3 s.
TEST_F(EffectDirectorTest, SendsItsEventOnEachShowingAtMostOncePerInterval) {
  // Built inactive so that the injection comes before the first showing; an effect that is active
  // from the start would be shown without its services.
  const auto effect = Build(R"({"name": "Spark", "active": false,
    "ArEffectDirector": {"_aaTrackingValue": {"trackType": "ar", "name": "spark"},
                         "_playableDirector": ".", "_directorPlayOnAwake": false},
    "TimelineDirector": {}})");
  _container->InjectTree(*effect);
  effect->SetActive(true);
  EXPECT_THAT(_analytics->fired, ElementsAre("spark")) << "the first showing always counts";
  EXPECT_THAT(TakeLog(LogLevel::Info),
              Contains(testing::StartsWith("########## FireAA ##########Spark")));
  EXPECT_FALSE(effect->GetComponent<TimelineDirector>()->IsPlaying())
      << "the template keeps the timeline from playing on its own";

  effect->SetActive(false);
  RunFrames(6);  // 0.1 s
  effect->SetActive(true);
  EXPECT_THAT(_analytics->fired, testing::SizeIs(1));
  effect->SetActive(false);
  RunFrames(12);  // 0.3 s since the first
  effect->SetActive(true);
  EXPECT_THAT(_analytics->fired, testing::SizeIs(2));

  // Made outside the object manager, an effect has no relay and shows without events.
  Build(R"({"ArEffectDirector": {}})");
  EXPECT_THAT(_analytics->fired, testing::SizeIs(2));
}

/// The filter selections and effect-state reactions of the area editions, over the real status
/// model, and the targets each handler gives the direction provider for an area model in the
/// scene.
class MagicTrackingTest : public AppTest {
 protected:
  // Parses a new model on each call. "Lost" names a position tag that no object of the area
  // carries and has no signage tag.
  struct Config : Service<IConfigLoader> {
    Task<Ref<Object>> GetModelAsync(const ConfigModelType* type, bool) override {
      return TaskOf(type->parse(R"({"ArFilters": {
        "Fire": {"PositionTag": "FirePos", "SignagePositionTag": "FireSign"},
        "Lost": {"PositionTag": "Nowhere"}}})",
                                "test"));
    }
  };
  // Keeps the last target of each kind. A null target is stored too, so an empty field can mean
  // "cleared" as well as "never set".
  struct Targets : FixedDirections {
    void SetTrackingTarget(Ref<Transform> target) override {
      ++sets;
      effectTarget = std::move(target);
    }
    void SetTrackingSignageTarget(Ref<Transform> target) override {
      signageTarget = std::move(target);
    }
    // Counts the calls for the effect target only; signage calls leave it alone. It tells a
    // repeated call with the same target from no call.
    int sets = 0;
    Ref<Transform> effectTarget;
    Ref<Transform> signageTarget;
  };
  // Holds no areas unless a test adds them. The change event comes from the interface, and the
  // test raises it by hand.
  struct Zones : Service<IValidViewAreaManager> {
    void SpawnLensCollider() override {}
    const std::vector<Ref<ValidViewArea>>& InRangeList() const override { return inRange; }
    std::vector<Ref<ValidViewArea>> inRange;
  };

  MagicTrackingTest() {
    RegisterContentComponents();
    RegisterArComponents();
    _status->Initialize();
    // "Fire" has an anchor that names its child "View", so the expected target is "Fire/View" and
    // not "Fire" itself. "Sign" has no anchor and is expected as its own target.
    _area = Build(R"({"name": "Area", "children": [
      {"name": "Fire", "SceneObjectTag": {"Tags": ["FirePos"]},
       "MagicAnchor": {"ViewingTargetTransform": "View"}, "children": [{"name": "View"}]},
      {"name": "Sign", "SceneObjectTag": {"Tags": ["FireSign"]}}]})");
    // The manager is a temporary that is gone after this statement. What lasts is the registration
    // of the area's tags in `_tags`, where the handlers look positions up.
    SceneObjectManager(_tags, nullptr, Make<Container>()).RegisterTagComponentService(_area);
  }
  ~MagicTrackingTest() override { _status->Dispose(); }

  template <class Handler, class... Extra>
  Ref<ArMagicTrackingService> Service(Extra... extra) {
    return Service(Make<Handler>(_tags, _targets, Make<Config>(), _status, extra...));
  }
  // The order matters: the handler starts loading its settings, the frames let that load finish,
  // and only then does the area arrive, so its tags can be looked up by lens.
  Ref<ArMagicTrackingService> Service(const Ref<AreaEffectHandler>& handler) {
    handler->Initialize();
    const auto service = Make<ArMagicTrackingService>(_status, _system, handler);
    service->Initialize();
    RunFrames();  // the handler reads the settings
    service->SetCurrentAreaTarget(_area);
    return service;
  }
  // Dereferences the result of the search, so the path must exist below the area.
  Transform& At(std::string_view path) { return _area->Find(path)->GetTransform(); }

  // `_system` and `_targets` must stay above `_status`, whose initializer uses both; members are
  // initialized in the order of declaration.
  Ref<SystemStateManager> _system = Make<SystemStateManager>();
  Ref<Targets> _targets = Make<Targets>();
  Ref<ArStatusManager> _status = Make<ArStatusManager>(_targets, _system);
  Ref<SceneObjectTagService> _tags = Make<SceneObjectTagService>();
  Ref<SceneObject> _area;
};

TEST_F(MagicTrackingTest, ChangingTheMagicSelectsItOnceAndAimsAtItsAnchor) {
  const auto service = Service<ArEffectHandler>();
  int changes = 0;
  _status->OnSelectedFilterChanged.Add(service.Get(), [&](auto, auto) { ++changes; });
  service->ChangeArMagic("Fire");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(_targets->effectTarget.Get(), &At("Fire/View"));
  // The settings of "Fire" do name a signage tag, but this handler gives no signage target for it.
  EXPECT_FALSE(_targets->signageTarget);
  // Taken after the first change, so the comparison below shows that selecting the same lens does
  // not even set an equal target again.
  const int sets = _targets->sets;
  service->ChangeArMagic("Fire");
  EXPECT_EQ(changes, 1) << "the same magic again changes nothing";
  EXPECT_EQ(_targets->sets, sets);

  service->ChangeArMagic("Lost");
  EXPECT_FALSE(_targets->effectTarget) << "a position that is not in the area gives no target";

  // The direction reaches the status through a tick: the provider's value is changed here, and the
  // service copies it over when ticked.
  _targets->effect = SignageDirection::Forward;
  service->Tick();
  EXPECT_EQ(_status->CurrentStatus()->EffectDirection, SignageDirection::Forward);
  service->Dispose();
}

// Goes through the effect states in order: None stays None, Loading becomes Ready with an area,
// Menu gives Hidden, and Active gives Visible once the tracking state is Tracked.
TEST_F(MagicTrackingTest, TheMenuHidesTheEffectAndActiveShowsItOnlyWhileTracked) {
  const auto service = Service<ArEffectHandler>();
  EXPECT_EQ(_status->CurrentStatus()->EffectState, ArEffectState::None)
      << "handing over an area outside loading leaves the effect state";
  // Loading has to be reported first, because the handover moves the effect state to Ready only
  // from there.
  _status->ReportEffectStateChange(ArEffectState::Loading);
  service->SetCurrentAreaTarget(_area);
  EXPECT_EQ(_status->CurrentStatus()->EffectState, ArEffectState::Ready);

  _system->ReportSystemStateChange(SystemState::Menu);
  EXPECT_EQ(_status->CurrentStatus()->EffectState, ArEffectState::Hidden);
  _status->ReportTrackingStateChange(ArTrackingState::Scanning);
  _system->ReportSystemStateChange(SystemState::Active);
  // Only Visible is ruled out here; the test leaves open which other state the effect has.
  EXPECT_NE(_status->CurrentStatus()->EffectState, ArEffectState::Visible) << "not tracked";
  _status->ReportTrackingStateChange(ArTrackingState::Tracked);
  // Back through the menu, so that Active is a real change of state and is judged again, now with
  // tracking in place.
  _system->ReportSystemStateChange(SystemState::Menu);
  _system->ReportSystemStateChange(SystemState::Active);
  EXPECT_EQ(_status->CurrentStatus()->EffectState, ArEffectState::Visible);
  service->Dispose();
}

TEST_F(MagicTrackingTest, TheVenuePointsAtTheSignageOnlyOutsideTheZone) {
  const auto signage = Make<FixedSignage>();
  // Set before the lens is chosen, since the handler asks for the zone while it works out the
  // targets.
  signage->inZone = false;
  const auto zones = Make<Zones>();
  const auto handler = Make<SelvikArEffectHandler>(_tags, _targets, Make<Config>(), _status,
                                                   Ref<ISelvikSignageController>(signage),
                                                   Ref<IValidViewAreaManager>(zones));
  const auto service = Service(handler);
  service->ChangeArMagic("Fire");
  EXPECT_EQ(_targets->effectTarget.Get(), &At("Fire/View"));
  EXPECT_EQ(_targets->signageTarget.Get(), &At("Sign"));

  // Stepping into the zone and out again, with the lens kept.
  signage->inZone = true;
  // Raising the event is enough to aim again: no lens is chosen and no area handed over between
  // the two checks.
  zones->OnValidViewAreaChanged.Raise();
  EXPECT_EQ(_targets->effectTarget.Get(), &At("Fire/View"));
  EXPECT_FALSE(_targets->signageTarget);
  signage->inZone = false;
  zones->OnValidViewAreaChanged.Raise();
  EXPECT_EQ(_targets->signageTarget.Get(), &At("Sign"));

  signage->inZone = true;
  // No zone event is raised this time, so handing over the area must itself read the zone anew.
  service->SetCurrentAreaTarget(_area);
  EXPECT_EQ(_targets->effectTarget.Get(), &At("Fire/View"));
  EXPECT_FALSE(_targets->signageTarget);

  signage->inZone = false;
  service->ChangeArMagic("Unknown");
  EXPECT_EQ(_targets->effectTarget.Get(), &At("Fire/View"))
      << "outside the zone an unknown lens leaves the targets";
  signage->inZone = true;
  service->SetCurrentAreaTarget(_area);
  EXPECT_FALSE(_targets->effectTarget) << "inside, an unknown lens clears them";
  service->Dispose();
  // The test made this handler itself and disposes it after the service, which still refers to it.
  handler->Dispose();
  EXPECT_FALSE(zones->OnValidViewAreaChanged.HasHandlers())
      << "the disposed handler stops listening";
}

}  // namespace
}  // namespace miravo
