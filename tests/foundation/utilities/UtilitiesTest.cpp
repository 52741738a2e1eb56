/*
 * Checks logging, enum parsing and small helpers for time and state by the exact effects they
 * leave. The timer and debouncer tests move simulated time frame by frame and look at the
 * callbacks made by chosen moments, and the state machine test compares one list that its states
 * and its listener write to together.
 */
#include "foundation/utilities/AsymmetricDebouncer.h"
#include "foundation/utilities/EnumConvertor.h"
#include "foundation/utilities/Logger.h"
#include "foundation/utilities/StateMachine.h"
#include "foundation/utilities/Timer.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

// The gap between 1 and 4 gives the convertor test a number, 3, that belongs to no member.
enum class Tongue { None, enUS, ja = 4 };

using LoggerTest = AppTest;

TEST_F(LoggerTest, WritesAnyValueUnchangedAtItsLevel) {
  Logger::Log(42);
  Logger::Log(Tongue::enUS);
  Logger::Warn("[Broker] {0} stays");
  Logger::Error(std::string("broken"));

  EXPECT_THAT(TakeLog(LogLevel::Info), ElementsAre("42", "enUS"));
  EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("[Broker] {0} stays"));
  EXPECT_THAT(TakeLog(LogLevel::Error), ElementsAre("broken"));
}

TEST(EnumConvertorTest, FindsMembersInAnyCaseAndRefusesTheRest) {
  EXPECT_EQ(EnumConvertor::ConvertStringToEnum<Tongue>("ENUS"), Tongue::enUS);
  EXPECT_EQ(EnumConvertor::ConvertStringToEnum<Tongue>("4"), Tongue::ja);
  for (const char* text : {"fr", "", "3", "-1", "500"}) {
    EXPECT_THROW(EnumConvertor::ConvertStringToEnum<Tongue>(text), ArgumentError) << text;
  }
}

class TimerTest : public AppTest {
 protected:
  // The timer is ticked once after each frame of 250 ms, so its one-second timeout takes four
  // ticks.
  void Tick(int quarterSeconds) {
    for (int frame = 0; frame < quarterSeconds; ++frame) {
      RunFrames(1, 250ms);
      _timer.Tick();
    }
  }

  Object _owner;
  int _fired = 0;
  // The timer's callback calls through this member, so a test can put in another reaction after
  // the timer is built.
  std::function<void()> _onTimeout = [this] { ++_fired; };
  Timer _timer{1, {&_owner, [this] { _onTimeout(); }}};
};

TEST_F(TimerTest, CountsOnlyWhileActiveAndFiresOnceAtTheTimeout) {
  Tick(8);
  _timer.Start();
  Tick(2);
  _timer.Pause();
  Tick(8);
  _timer.Resume();
  Tick(1);
  EXPECT_EQ(_fired, 0);
  Tick(1);
  EXPECT_EQ(_fired, 1);
  Tick(8);
  EXPECT_EQ(_fired, 1);

  _timer.Resume();
  Tick(1);
  EXPECT_EQ(_fired, 2) << "the time counted is still past the timeout";
}

TEST_F(TimerTest, ItsCallbackCannotKeepItRunning) {
  _onTimeout = [this] {
    ++_fired;
    _timer.Restart();
  };
  _timer.Start();
  // Twelve ticks are three timeouts long, so a timer that the callback kept running would have
  // fired three times.
  Tick(12);
  EXPECT_EQ(_fired, 1);

  _timer.Resume();
  Tick(3);
  EXPECT_EQ(_fired, 1) << "the restart did reset the time";
}

class DebouncerTest : public AppTest {
 protected:
  DebouncerTest() { _debouncer->SetState(true); }

  Object _owner;
  std::vector<bool> _applied;
  Ref<AsymmetricDebouncer<bool>> _debouncer = Make<AsymmetricDebouncer<bool>>(
      1.0f, Callback<void(bool)>(&_owner, [this](bool state) { _applied.push_back(state); }));
};

TEST_F(DebouncerTest, RisesAtOnceAndFallsOneDelayAfterTheFirstRequest) {
  EXPECT_THAT(_applied, ElementsAre(true));
  _debouncer->SetState(false);
  RunFor(0.5s);
  _debouncer->SetState(false);
  // Neither the repeated request nor the new delay moves the pending fall: it was asked for at 0 s
  // with a delay of 1 s and is still due at 1 s, so the run below stops one frame short of it.
  _debouncer->SetDelay(5);
  RunFor(0.5s - kFrame);
  EXPECT_TRUE(_debouncer->State());
  RunFrames();
  EXPECT_THAT(_applied, ElementsAre(true, false));

  _debouncer->SetState(false);
  RunFor(6s);
  EXPECT_THAT(_applied, ElementsAre(true, false));
}

TEST_F(DebouncerTest, AnotherRequestDisposalOrFrozenTimeHoldsBackAFall) {
  // Each round asks for a fall and interrupts it halfway. Freezing comes last because its request
  // stays pending: 0.5 s are already spent, and the 0.5 s after the loop complete the delay.
  const std::function<void()> interruptions[] = {
      [this] { _debouncer->SetState(true); },
      [this] { _debouncer->Dispose(); },
      [] { AppWide<Clock>().SetTimeScale(0); },
  };
  for (const auto& interrupt : interruptions) {
    _debouncer->SetState(false);
    RunFor(0.5s);
    interrupt();
    RunFor(2s);
    EXPECT_THAT(_applied, ElementsAre(true));
  }

  AppWide<Clock>().SetTimeScale(1);
  RunFor(0.5s);
  EXPECT_THAT(_applied, ElementsAre(true, false));
}

TEST_F(DebouncerTest, FollowsItsComparerAndWaitsForNothingWithoutADelay) {
  // The comparer reverses the order, so going from 10 to 3 is a rise and applies at once, while 3
  // to 7 is a fall and waits.
  AsymmetricDebouncer<int> nearest(1, {}, 10, [](int a, int b) { return b - a; });
  nearest.SetState(3);
  nearest.SetState(7);
  EXPECT_EQ(nearest.State(), 3);

  AsymmetricDebouncer<int> immediate(0, 10);
  immediate.SetState(3);
  EXPECT_EQ(immediate.State(), 3);
}

TEST_F(DebouncerTest, MayGoWhileARequestWaits) {
  {
    AsymmetricDebouncer<int> local(1, 10);
    local.UpdateCallback.Add(&_owner, [] { ADD_FAILURE(); });
    local.SetState(3);
  }
  RunFor(2s);
  EXPECT_EQ(AppWide<Routines>().Count(), 0);
}

struct NamedState : IState {
  NamedState(std::string ownName, std::vector<std::string>& allCalls)
      : name(std::move(ownName)), calls(allCalls) {}
  void OnEnter() override { calls.push_back("enter " + name); }
  void OnExit() override { calls.push_back("exit " + name); }
  void OnTick() override { calls.push_back("tick " + name); }

  std::string name;
  // Shared by the states of a test, so that the order between them shows; the list must outlive
  // them.
  std::vector<std::string>& calls;
};

using StateMachineTest = AppTest;

TEST_F(StateMachineTest, ExitsAnnouncesAndEntersInThatOrder) {
  std::vector<std::string> calls;
  StateMachine<NamedState> machine;
  machine.OnStateChanged.Add(&machine, [&](auto state) { calls.push_back("to " + state->name); });
  const auto b = Make<NamedState>("B", calls);

  machine.Tick();
  machine.ChangeState(Make<NamedState>("A", calls));
  machine.Tick();
  machine.ChangeState(b);
  // Changing to the current state still exits and enters it, whereas the null below is refused
  // before B is exited.
  machine.ChangeState(b);
  EXPECT_THROW(machine.ChangeState(nullptr), EmptyReferenceError);
  machine.Tick();

  EXPECT_THAT(calls, ElementsAre("to A", "enter A", "tick A", "exit A", "to B", "enter B", "exit B",
                                 "to B", "enter B", "tick B"));
}

}  // namespace
}  // namespace miravo
