#include "platform/core/loop/Workers.h"
#include "platform/core/tasks/Combinators.h"
#include "support/AppTest.h"
#include "support/Trace.h"

namespace miravo {
namespace {

using TaskTest = AppTest;

Task<int> After(int frames, int value) {
  Trace::Add(Format("begin{0}", value));
  co_await DelayFrames(frames);
  if (value < 0) throw ArgumentError(ToText(value));
  Trace::Add(Format("end{0}", value));
  co_return value;
}

template <class Awaitable>
Task<> Note(std::string step, Awaitable awaitable) {
  const Finally leave([&] { Trace::Add("~" + step); });
  co_await std::move(awaitable);
  Trace::Add(step);
}

TEST_F(TaskTest, StartsAtOnceAndResumesEveryAwaiterInOrder) {
  const Task<int> task = After(1, 7);
  Note("a", task).Forget();
  Note("b", task).Forget();
  EXPECT_EQ(Trace::Take(), "begin7");
  EXPECT_THROW(task.Get(), InvalidOperationError);

  RunFrames();
  EXPECT_EQ(Trace::Take(), "end7 a ~a b ~b");
  EXPECT_EQ(task.Get(), 7);
}

TEST_F(TaskTest, ASharedResultIsCopiedAndALoneOneIsMoved) {
  const auto shared = TaskOf(std::string(100, 'x'));
  EXPECT_EQ(Task(shared).Get().size(), 100);
  EXPECT_EQ(shared.Get().size(), 100);
  EXPECT_EQ(*TaskOf(std::make_unique<int>(3)).Get(), 3);
}

TEST_F(TaskTest, AnErrorIsLoggedOnceUnlessSomeoneSeesIt) {
  const auto awaited = After(1, -1);
  const auto forgotten = After(1, -2);
  forgotten.Forget();
  std::ignore = After(1, -3);

  EXPECT_THROW(Await(awaited), ArgumentError);
  EXPECT_THAT(TakeLog(LogLevel::Exception), ElementsAre("ArgumentError: -2", "ArgumentError: -3"));
}

TEST_F(TaskTest, TheFirstOutcomeOfACompletionSourceCounts) {
  auto source = std::make_unique<CompletionSource<int>>();
  const auto task = source->GetTask();
  Note("resumed", task).Forget();

  EXPECT_TRUE(source->SetResult(1));
  EXPECT_EQ(Trace::Take(), "resumed ~resumed");
  EXPECT_FALSE(source->SetResult(2));
  EXPECT_FALSE(source->SetCanceled());
  source.reset();
  EXPECT_EQ(task.Get(), 1);
}

TEST_F(TaskTest, WhenAllKeepsTheOrderOfItsTasks) {
  const auto slow = After(3, 1);
  EXPECT_THAT(Await(WhenAll(slow, After(1, 2), TaskOf(3), slow)), ElementsAre(1, 2, 3, 1));
  EXPECT_TRUE(WhenAll(std::vector<Task<>>()).IsDone());
}

TEST_F(TaskTest, WhenAllFailsAtOnceAndTheOthersRunOn) {
  EXPECT_THAT([] { Await(WhenAll(After(5, 1), After(5, -1), After(1, -2))); },
              ThrowsMessage<ArgumentError>("-2"));
  EXPECT_THAT(Trace::Take(), testing::Not(HasSubstr("end1")));

  RunFrames(4);
  EXPECT_EQ(Trace::Take(), "end1");
  EXPECT_THAT(TakeErrors(), ElementsAre("ArgumentError: -1"));
}

TEST_F(TaskTest, ALazyTaskStartsOnceWhenFirstAwaited) {
  const LazyTask<int> lazy([] { return After(1, 5); });
  EXPECT_EQ(Trace::Take(), "");
  Note("a", lazy).Forget();
  Note("b", lazy).Forget();

  EXPECT_EQ(Await(lazy.GetTask()), 5);
  EXPECT_EQ(Trace::Take(), "begin5 end5 a ~a b ~b");
}

Task<> Sleep(CancellationToken token) { co_await Delay(10s, token); }

TEST_F(TaskTest, CancellationEndsAnAttachedAwaitAtOnceAndADelayAtItsNextPoll) {
  const CancellationSource source;
  const auto attached = UnlessCanceled(WithCancellation(After(2, 1), source.Token()));
  const auto sleeping = Sleep(source.Token());
  sleeping.Forget();

  source.Cancel();
  EXPECT_EQ(attached.Get(), std::nullopt);
  EXPECT_FALSE(sleeping.IsDone());
  RunFrames(2);
  EXPECT_THROW(sleeping.Get(), CanceledError);
  EXPECT_EQ(Trace::Take(), "begin1 end1");
  EXPECT_EQ(Await(WithCancellation(After(1, 2), {})), 2);
}

Task<> StopItself(const Task<>* self) {
  co_await NextFrame();
  self->Stop();
  Trace::Add("ran on");
  co_await NextFrame();
  Trace::Add("resumed");
}

TEST_F(TaskTest, StoppingUnwindsARoutineAndCancelsItsAwaiters) {
  const auto inner = Note("inner", CompletionSource<>().GetTask());
  const auto outer = Note("outer", inner);
  inner.Stop();
  EXPECT_EQ(Trace::Take(), "~inner ~outer");
  EXPECT_THROW(outer.Get(), CanceledError);

  const Task<> self = StopItself(&self);
  RunFrames(3);
  EXPECT_EQ(Trace::Take(), "ran on");
}

TEST_F(TaskTest, AStoppedRoutineTakesAlongWhatOnlyItAwaits) {
  const auto outer = Note("outer", Note("lone", Note("deeper", CompletionSource<>().GetTask())));
  const auto held = Note("held", CompletionSource<>().GetTask());
  const auto sharing = Note("sharing", held);
  outer.Stop();
  sharing.Stop();
  EXPECT_EQ(Trace::Take(), "~outer ~lone ~deeper ~sharing");
  EXPECT_FALSE(held.IsDone());
}

struct Counter : Object {
  Task<> CountForEver() {
    while (true) {
      ++count;
      co_await NextFrame();
    }
  }
  int count = 0;
};

TEST_F(TaskTest, ARoutineKeepsItsSharedOwnerUntilTheScopeEnds) {
  const auto kept = Make<Counter>();
  kept->CountForEver().Forget();
  const WeakRef<Counter> loose = [] {
    const auto counter = Make<Counter>();
    counter->CountForEver().Forget();
    return counter;
  }();
  Counter().CountForEver().Forget();

  RunFrames(2);
  EXPECT_EQ(loose.Lock()->count, 3);
  EXPECT_EQ(AppWide<Routines>().Count(), 2);

  LoadScene();
  RunFrames();
  EXPECT_FALSE(loose);
  EXPECT_EQ(kept->count, 4);
}

Task<> AwaitOther(const Task<>* other) {
  co_await NextFrame();
  co_await *other;
}

TEST_F(TaskTest, RoutinesThatAwaitEachOtherGoWithTheirScope) {
  Task<> second;
  const Task<> first = AwaitOther(&second);
  second = AwaitOther(&first);
  RunFrames();

  LoadScene();
  RunFrames();
  EXPECT_EQ(AppWide<Routines>().Count(), 0);
}

TEST_F(TaskTest, WorkRunsOnAWorkerAndComesBackInAFrame) {
  const auto thread = RunOnWorker([] { return std::this_thread::get_id(); });
  const auto failing = RunOnWorker([] { throw IoError("disk"); });
  AppWide<Workers>().WaitUntilIdle();
  EXPECT_FALSE(thread.IsDone());

  RunFrames();
  EXPECT_NE(thread.Get(), std::this_thread::get_id());
  EXPECT_THROW(failing.Get(), IoError);
}

TEST_F(TaskTest, QuittingDropsRoutinesThatWaitForWorkers) {
  std::vector<Task<>> tasks;
  for (int job = 0; job < 50; ++job) {
    tasks.push_back(Note("", RunOnWorker([] { std::this_thread::sleep_for(1ms); })));
  }
  Quit();
  for (const auto& task : tasks) EXPECT_THROW(task.Get(), CanceledError);
}

}  // namespace
}  // namespace miravo
