#include "support/AppTest.h"
#include "support/Trace.h"

namespace miravo {
namespace {

using FrameLoopTest = AppTest;

/// The frame in which the wait ends.
Task<int64_t> FrameAfter(std::function<FrameWait()> wait) {
  co_await wait();
  co_return AppWide<Clock>().Frame();
}

TEST_F(FrameLoopTest, WaitsGoBeforeHandlersAndAnErrorStopsNeither) {
  Object owner;
  auto& loop = AppWide<FrameLoop>();
  loop.On(Stage::Update).Add(&owner, [&] { loop.RunFrame(kFrame); });
  for (const Stage stage : {Stage::EndOfFrame, Stage::Update, Stage::FixedUpdate}) {
    loop.On(stage).Add(&owner, [=] { Trace::Add(EnumName(stage)); });
  }
  const auto polled = FrameAfter([] { return WaitUntil([] { return Trace::Add("poll"), true; }); });
  std::thread([&] { loop.Post([] { Trace::Add("posted"); }); }).join();
  EXPECT_EQ(Trace::Take(), "");

  RunFrames(1, 45ms);
  EXPECT_EQ(Trace::Take(), "posted FixedUpdate FixedUpdate poll Update EndOfFrame");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("inside a frame")));
}

TEST_F(FrameLoopTest, EachWaitEndsInItsFrame) {
  const std::pair<std::function<FrameWait()>, int> cases[] = {
      {[] { return Yield(); }, 1},
      {[] { return EndOfFrame(); }, 1},
      {[] { return WaitUntil([] { return true; }); }, 1},
      {[] { return NextFixedStep(); }, 2},
      {[] { return NextFrame(); }, 2},
      {[] { return Delay(0s); }, 2},
      {[] { return DelayFrames(3); }, 4},
      {[] { return Delay(1s); }, 61},
  };
  Object owner;
  std::vector<Task<int64_t>> tasks;
  AppWide<FrameLoop>().On(Stage::Input).Add(&owner, [&] {
    if (!tasks.empty()) return;
    for (const auto& [wait, frame] : cases) tasks.push_back(FrameAfter(wait));
  });

  RunFrames(70);
  for (size_t index = 0; index < tasks.size(); ++index) {
    EXPECT_EQ(tasks[index].Get(), cases[index].second) << "case " << index;
  }
}

TEST_F(FrameLoopTest, AConditionsErrorReachesItsRoutine) {
  const Ref<Clock> unset;
  const auto task = FrameAfter([&] { return WaitUntil([&] { return unset->Frame() > 0; }); });
  EXPECT_THAT([&] { Await(task); }, ThrowsMessage<EmptyReferenceError>("The Clock is not set."));
}

TEST_F(FrameLoopTest, TheTimeScaleStretchesOnlyScaledTime) {
  Clock& clock = AppWide<Clock>();
  clock.SetTimeScale(0);
  clock.SetUtcNow(*ParseDateTime("2025-12-31T23:59:59"));
  const auto scaled = FrameAfter([] { return Delay(1s); });

  EXPECT_EQ(Await(FrameAfter([] { return DelayUnscaled(1s); })), 60);
  EXPECT_EQ(clock.UtcNow(), ParseDateTime("2026-01-01"));
  clock.SetTimeScale(2);
  EXPECT_EQ(Await(scaled), 90);

  RunFrames(1, 1h);
  EXPECT_FLOAT_EQ(clock.DeltaTime(), 2 * Clock::kLongestFrame);
  EXPECT_EQ(clock.UnscaledDeltaTime(), 3600);
}

TEST_F(FrameLoopTest, ANewApplicationStartsClean) {
  EXPECT_THROW(Application(), InvalidOperationError);
  Trace::Add("old");
  RunFrames();
  Quit();
  EXPECT_THROW(AppWide<Clock>(), InvalidOperationError);

  const Application next;
  EXPECT_EQ(Trace::Take(), "");
  EXPECT_EQ(AppWide<Clock>().Frame(), 0);
}

}  // namespace
}  // namespace miravo
