/*
 * Checks what the AR status manager announces, in which order, and what record it keeps. Each test
 * works on a small container holding the status manager, the system state manager and fixed
 * directions. A listener on the status events turns the announcements into one list of strings.
 * Tests drive the manager through reports or ticks, then take the list and compare it, so both the
 * content and the order of announcements count. The last test drives a system state manager alone,
 * without the container.
 */
#include "ar/state/ArStatusManager.h"
#include "ar/state/SystemStateManager.h"
#include "platform/inject/Container.h"
#include "support/AppTest.h"
#include "support/FixedDirections.h"

namespace miravo {
namespace {

/// Writes down every announcement, as "Tracking Tracked<-Scanning".
class Listener : public Object {
 public:
  // Handlers get the new value first and the old one second. Because the five subscriptions write
  // to one list, the order between different events can be compared as well.
  explicit Listener(IArStatusManager& status) {
    status.OnTrackingStateChanged.Add(this, [this](ArTrackingState now, ArTrackingState before) {
      Note("Tracking", now, before);
    });
    status.OnEffectStateChanged.Add(
        this, [this](ArEffectState now, ArEffectState before) { Note("Effect", now, before); });
    // The filter is a plain string, not an enum, so it bypasses Note. With no filter chosen
    // before, the part after the arrow is empty: "Filter owl<-".
    status.OnSelectedFilterChanged.Add(this, [this](std::string now, std::string before) {
      heard.push_back("Filter " + now + "<-" + before);
    });
    status.OnSignageDirectionChanged.Add(
        this,
        [this](SignageDirection now, SignageDirection before) { Note("Signage", now, before); });
    status.OnEffectDirectionChanged.Add(this,
                                        [this](SignageDirection now, SignageDirection before) {
                                          Note("EffectDirection", now, before);
                                        });
  }

  // Hands over the list and leaves an empty one behind, so a call gives just what was heard since
  // the last.
  std::vector<std::string> Take() { return std::exchange(heard, {}); }

  std::vector<std::string> heard;

 private:
  template <class State>
  void Note(std::string_view what, State now, State before) {
    heard.push_back(std::string(what) + " " + EnumName(now) + "<-" + EnumName(before));
  }
};

class ArStatusManagerTest : public AppTest {
 protected:
  ArStatusManagerTest() { StartStorybook(); }
  // A test may already have disposed the storybook itself, in which case Dispose runs a second
  // time here on the same container.
  ~ArStatusManagerTest() override { _storybook->Dispose(); }

  /// Fresh services, as each storybook scene has.
  void StartStorybook() {
    // There is no storybook yet when the constructor calls this. A test that calls it again
    // disposes the old services before new ones are made.
    if (_storybook) _storybook->Dispose();
    _storybook = Make<Container>();
    _storybook->Bind<SystemStateManager>().AsInterfaces();
    // One directions object serves every storybook of the fixture, so a test can change the
    // directions after the services exist.
    _storybook->BindInstance(_directions).As<IEffectDirectionProvider>();
    _storybook->Bind<ArStatusManager>().AsInterfacesAndSelf();
    _storybook->Initialize();
    _status = _storybook->Resolve<ArStatusManager>();
    _system = _storybook->Resolve<ISystemStateManager>();
    // Made after Initialize, so whatever the services announce while starting does not reach the
    // list. A new listener is needed for each storybook, since it subscribes to the manager it is
    // given.
    _listener = Make<Listener>(*_status);
  }

  /// "tracking Tracked", "effect Ready", "system Active" or "filter owl".
  void Report(std::string_view step) const {
    // Splits at the first space: in "filter owl" the space is at 6, so the kind is "filter" and
    // the value starts at 7. A step without a space would make the second substr throw
    // out_of_range.
    const std::string_view kind = step.substr(0, step.find(' '));
    const std::string_view value = step.substr(kind.size() + 1);
    // The parsed value is dereferenced directly, so the word must be the exact name of an
    // enumerator.
    if (kind == "tracking")
      return _status->ReportTrackingStateChange(*ParseEnum<ArTrackingState>(value));
    if (kind == "effect") return _status->ReportEffectStateChange(*ParseEnum<ArEffectState>(value));
    if (kind == "system") return _system->ReportSystemStateChange(*ParseEnum<SystemState>(value));
    // Any other kind ends up here and is reported as a filter.
    _status->ReportFilterChange(std::string(value));
  }

  Ref<FixedDirections> _directions = Make<FixedDirections>();
  Ref<Container> _storybook;
  Ref<ArStatusManager> _status;
  Ref<ISystemStateManager> _system;
  Ref<Listener> _listener;
};

// A report is announced even when it repeats the current state, but a cascade follows only when
// the effect has to change. Tracked makes a Ready or Hidden effect Visible; Scanning, Paused and
// None hide a Visible one; Preview and LoadingPreview leave it alone. System Active starts
// Scanning from None but does not disturb Paused, while Init and None take tracking back to None
// unless it is there already.
TEST_F(ArStatusManagerTest, ChangesAreAnnouncedFirstAndTheirCascadesAfter) {
  struct Case {
    std::vector<const char*> before;
    const char* report;
    std::vector<std::string> heard;
  };
  for (const Case& c : std::vector<Case>{
           {{"effect Ready", "tracking Scanning"},
            "tracking Tracked",
            {"Tracking Tracked<-Scanning", "Effect Visible<-Ready"}},
           {{"effect Hidden", "tracking Scanning"},
            "tracking Tracked",
            {"Tracking Tracked<-Scanning", "Effect Visible<-Hidden"}},
           {{"tracking Tracked"}, "effect Ready", {"Effect Ready<-None", "Effect Visible<-Ready"}},
           {{"effect Ready", "tracking Tracked"},
            "tracking Tracked",
            {"Tracking Tracked<-Tracked"}},
           {{"effect Ready", "tracking Tracked"},
            "tracking Scanning",
            {"Tracking Scanning<-Tracked", "Effect Hidden<-Visible"}},
           {{"effect Ready", "tracking Tracked"},
            "tracking Paused",
            {"Tracking Paused<-Tracked", "Effect Hidden<-Visible"}},
           {{"effect Ready", "tracking Tracked"},
            "tracking LoadingPreview",
            {"Tracking LoadingPreview<-Tracked"}},
           {{"effect Ready", "tracking Tracked"},
            "tracking Preview",
            {"Tracking Preview<-Tracked"}},
           {{"tracking Scanning"}, "effect Ready", {"Effect Ready<-None"}},
           {{"effect Loading"}, "effect Loading", {"Effect Loading<-Loading"}},
           // The system state starts and stops tracking.
           {{}, "system Active", {"Tracking Scanning<-None"}},
           {{"tracking Paused"}, "system Active", {}},
           {{"tracking Scanning"}, "system Pause", {}},
           {{"effect Ready", "tracking Tracked"},
            "system Init",
            {"Tracking None<-Tracked", "Effect Hidden<-Visible"}},
           {{"tracking Scanning"}, "system None", {"Tracking None<-Scanning"}},
           {{}, "system Init", {}},
       }) {
    SCOPED_TRACE(c.report);
    // Each case gets its own services, as states left by the case before would change the "before"
    // half of its announcements.
    StartStorybook();
    for (const char* step : c.before) Report(step);
    // Drops what the preparing steps announced, so that only the report under test is compared.
    _listener->Take();

    Report(c.report);
    EXPECT_EQ(_listener->Take(), c.heard);
  }
}

// Filters differ from the states: three reports give two announcements, because the second "owl"
// changes nothing.
TEST_F(ArStatusManagerTest, AFilterIsAnnouncedOnlyWhenItChanges) {
  Report("filter owl");
  Report("filter owl");
  Report("filter fox");
  EXPECT_THAT(_listener->Take(), ElementsAre("Filter owl<-", "Filter fox<-owl"));
  EXPECT_EQ(_status->CurrentStatus()->SelectedFilterId, "fox");
}

TEST_F(ArStatusManagerTest, TheTickAnnouncesTheSignageDirectionBeforeTheEffectsOnlyWhenTheyChange) {
  _directions->signage = SignageDirection::Left;
  _directions->effect = SignageDirection::Forward;
  // The first tick finds both directions changed from None and tells of the signage first. The
  // second finds nothing new and stays silent; the third tells of the effect alone.
  _status->OnTick();
  _status->OnTick();
  _directions->effect = SignageDirection::Backward;
  _status->OnTick();
  EXPECT_THAT(_listener->Take(), ElementsAre("Signage Left<-None", "EffectDirection Forward<-None",
                                             "EffectDirection Backward<-Forward"));
}

TEST_F(ArStatusManagerTest, AReportFromAListenerCompletesBeforeTheOuterCascade) {
  // Subscribed after the fixture's listener, so "Tracking Tracked" is already in the list when the
  // nested report runs. That report finds tracking at Tracked and makes the effect Visible itself,
  // which leaves the outer cascade nothing to do: "Effect Visible" appears once.
  _status->OnTrackingStateChanged.Add(_listener.Get(),
                                      [this](ArTrackingState now, ArTrackingState) {
                                        if (now == ArTrackingState::Tracked) Report("effect Ready");
                                      });
  Report("tracking Tracked");
  EXPECT_THAT(_listener->Take(),
              ElementsAre("Tracking Tracked<-None", "Effect Ready<-None", "Effect Visible<-Ready"));
}

TEST_F(ArStatusManagerTest, AListenersErrorReachesTheReporterAndSkipsTheCascade) {
  Report("effect Ready");
  _status->OnTrackingStateChanged.Add(
      _listener.Get(), [] { throw InvalidOperationError("The lens view is gone."); });
  EXPECT_THROW(Report("tracking Tracked"), InvalidOperationError);
  // The new state is stored before the listeners are called, so it stays although one of them
  // threw. The cascade comes after them, so the effect is still Ready and not Visible.
  EXPECT_EQ(_status->CurrentStatus()->TrackingState, ArTrackingState::Tracked);
  EXPECT_EQ(_status->CurrentStatus()->EffectState, ArEffectState::Ready);
}

TEST_F(ArStatusManagerTest, ReadersHoldOneLiveRecord) {
  const Ref<ArStatusData> status = _status->CurrentStatus();
  Report("filter owl");
  Report("tracking Tracked");
  // Reports change the record in place, so a reader may keep the reference and still see current
  // values. The previous status is that same object, so comparing the two never shows a change.
  EXPECT_EQ(_status->CurrentStatus(), status);
  EXPECT_EQ(_status->PreviousStatus(), status);
  EXPECT_EQ(status->ToString(),
            "AR Status: Tracking=Tracked, Effect=None, Filter=owl, SignageDirection=None");
}

TEST_F(ArStatusManagerTest, ADisposedManagerNeitherListensNorAnnounces) {
  _storybook->Dispose();
  // The test still holds references to both managers after the disposal, so they can be called. In
  // a live storybook Active would move tracking from None to Scanning; here it stays None.
  _system->ReportSystemStateChange(SystemState::Active);
  EXPECT_EQ(_status->CurrentStatus()->TrackingState, ArTrackingState::None);
  Report("tracking Tracked");
  EXPECT_THAT(_listener->Take(), IsEmpty());
}

class SystemStateManagerTest : public AppTest {};

TEST_F(SystemStateManagerTest, AnnouncesEveryReportWithThePreviousState) {
  const auto manager = Make<SystemStateManager>();
  std::vector<std::pair<SystemState, SystemState>> heard;
  manager->OnSystemStateChanged.Add(
      manager.Get(), [&](SystemState now, SystemState before) { heard.emplace_back(now, before); });
  manager->ReportSystemStateChange(SystemState::Init);
  // A repeated state is announced too, as Init<-Init, and it makes Init the previous state as
  // well.
  manager->ReportSystemStateChange(SystemState::Init);
  manager->ReportSystemStateChange(SystemState::Loading);
  EXPECT_EQ(manager->CurrentState(), SystemState::Loading);
  EXPECT_EQ(manager->PreviousState(), SystemState::Init);
  EXPECT_THAT(heard, ElementsAre(std::pair(SystemState::Init, SystemState::None),
                                 std::pair(SystemState::Init, SystemState::Init),
                                 std::pair(SystemState::Loading, SystemState::Init)));

  manager->Dispose();
  manager->ReportSystemStateChange(SystemState::LandingPage);
  // The report after Dispose adds no fourth entry.
  EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
}  // namespace miravo
