/*
 * Checks that queued asynchronous functions run one at a time in order, on the right thread, and
 * that a failure does not stop those behind it. Jobs write their begin and end into a shared list
 * of steps, and the tests advance frames by hand and compare that list. The later tests use the
 * same fixture for the dispatcher, which starts an event's handlers together and gathers their
 * results.
 */
#include "foundation/async/AsyncActionDispatcher.h"
#include "foundation/async/AsyncTaskQueue.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

using Steps = std::vector<std::string>;

// With no frames to wait it finishes within the call. The name "bad" throws after the wait, so it
// leaves a begin without an end.
Task<> Work(Steps* steps, std::string name, int frames) {
  steps->push_back(name + " begins");
  if (frames > 0) co_await DelayFrames(frames);
  if (name == "bad") throw FormatError("bad work");
  steps->push_back(name + " ends");
}

/// Keeps what is posted to it, for the test to run where it likes.
struct HeldContext : SynchronizationContext {
  void Post(std::function<void()> work) override { posted.push_back(std::move(work)); }
  std::vector<std::function<void()>> posted;
};

class AsyncTaskQueueTest : public AppTest {
 protected:
  AsyncTaskQueue::Function Job(std::string name, int frames = 0) {
    return [=, this] { return Work(&_steps, name, frames); };
  }

  Steps _steps;
  // Optional, so that a test can replace or destroy the queue while work is pending.
  std::optional<AsyncTaskQueue> _queue{std::in_place};
};

TEST_F(AsyncTaskQueueTest, RunsOneAtATimeInOrderAndBeginsAtOnce) {
  _queue->EnqueueAndRun(nullptr);
  _queue->EnqueueAndRun(Job("a"));
  EXPECT_THAT(_steps, ElementsAre("a begins", "a ends"));

  _steps.clear();
  // Enqueues c while b is still being started, so c must wait. Of the four frames, b takes three
  // and c one, and d follows at once.
  _queue->EnqueueAndRun([this] {
    _queue->EnqueueAndRun(Job("c", 1));
    return Work(&_steps, "b", 3);
  });
  RunFrames();
  _queue->EnqueueAndRun(Job("d"));
  EXPECT_THAT(_steps, ElementsAre("b begins"));
  RunFrames(3);
  EXPECT_THAT(_steps,
              ElementsAre("b begins", "b ends", "c begins", "c ends", "d begins", "d ends"));
}

TEST_F(AsyncTaskQueueTest, LogsEachKindOfFailureAndGoesOn) {
  struct Refusing : SynchronizationContext {
    void Post(std::function<void()>) override { throw IoError("no switch"); }
  };
  // Three ways to fail: inside the coroutine after a wait, in the function before it gives a task,
  // and in the context that should run it.
  _queue->EnqueueAndRun(Job("bad", 1));
  _queue->EnqueueAndRun([]() -> Task<> { throw ArgumentError("no call"); });
  _queue->EnqueueAndRun(Job("never"), std::make_shared<Refusing>());
  _queue->EnqueueAndRun(Job("last"));
  RunFrames();

  EXPECT_THAT(TakeLog(LogLevel::Exception),
              ElementsAre("FormatError: bad work", "ArgumentError: no call", "IoError: no switch"));
  EXPECT_THAT(_steps, ElementsAre("bad begins", "last begins", "last ends"));
}

TEST_F(AsyncTaskQueueTest, TheMainLoopContextRunsItsWorkInTheNextFrameAndEndsWithTheApplication) {
  MainLoopSyncContextEnabler::Initialize();
  _queue->EnqueueAndRun(Job("posted", 1), SynchronizationContext::Current());
  _queue->EnqueueAndRun(Job("plain"));
  EXPECT_THAT(_steps, IsEmpty());
  RunFrames();
  EXPECT_THAT(_steps, ElementsAre("posted begins"));
  RunFrames();
  EXPECT_THAT(_steps, ElementsAre("posted begins", "posted ends", "plain begins", "plain ends"));

  Quit();
  EXPECT_EQ(SynchronizationContext::Current(), nullptr);
}

TEST_F(AsyncTaskQueueTest, OtherThreadsEnqueueForTheMainThreadEachInItsOrder) {
  constexpr int kEach = 200;
  // Plain ints are enough, because the functions that count run on the main thread only.
  std::array<int, 3> done{};
  std::vector<std::jthread> producers;
  producers.reserve(done.size());
  for (int& count : done) {
    producers.emplace_back([this, &count, main = std::this_thread::get_id()] {
      for (int number = 0; number < kEach; ++number) {
        _queue->EnqueueAndRun([&count, number, main] {
          EXPECT_EQ(std::this_thread::get_id(), main);
          EXPECT_EQ(count++, number);
          return Task<>();
        });
      }
    });
  }
  RunFrames(20);
  // Clearing joins the threads, so everything is enqueued before the last frame picks up what
  // remains.
  producers.clear();
  RunFrames();
  EXPECT_THAT(done, testing::Each(kEach));
}

TEST_F(AsyncTaskQueueTest, AThreadWithAContextGetsItsFunctionBack) {
  const auto context = std::make_shared<HeldContext>();
  bool ranAway = false;
  std::thread([&] {
    SynchronizationContext::SetCurrent(context);
    _queue->EnqueueAndRun([&, &loop = AppWide<FrameLoop>()] {
      ranAway = !loop.IsMainThread();
      return Task<>();
    });
  }).join();
  _queue->EnqueueAndRun(Job("next"));
  RunFrames();
  EXPECT_THAT(_steps, IsEmpty());

  // The queue has posted the function to the context and holds "next" back until it has run.
  ASSERT_EQ(context->posted.size(), 1);
  std::thread(context->posted[0]).join();
  RunFrames();
  EXPECT_TRUE(ranAway);
  EXPECT_THAT(_steps, ElementsAre("next begins", "next ends"));
}

TEST_F(AsyncTaskQueueTest, WhatHasNotBegunGoesWithTheQueue) {
  _queue->EnqueueAndRun(Job("running", 1));
  std::thread([this] { _queue->EnqueueAndRun(Job("waiting")); }).join();

  // Replacing the queue drops "waiting", but the job already running still finishes.
  _queue.emplace();
  const auto context = std::make_shared<HeldContext>();
  _queue->EnqueueAndRun(Job("posted"), context);
  _queue.reset();
  // The posted work outlives its queue and must then do nothing.
  context->posted.at(0)();
  RunFrames(2);

  EXPECT_THAT(_steps, ElementsAre("running begins", "running ends"));
  EXPECT_EQ(AppWide<Routines>().Count(), 0);
}

Task<int64_t> Scaled(int64_t value, int factor) {
  co_await DelayFrames(factor);
  co_return (value * factor);
}

using DispatcherTest = AsyncTaskQueueTest;

TEST_F(DispatcherTest, GivesTheResultsInTheHandlersOrder) {
  Object owner;
  Multicast<Task<int64_t>(int64_t)> event;
  EXPECT_THAT(AsyncActionDispatcher::InvokeAsync(event, 7).Get(), IsEmpty());

  // The first handler takes ten frames and the second one, yet the results keep the handlers'
  // order: 70, then 7.
  event.Add(&owner, [](int64_t value) { return Scaled(value, 10); });
  event.Add(&owner, [](int64_t value) { return Scaled(value, 1); });
  EXPECT_THAT(Await(AsyncActionDispatcher::InvokeAsync(event, 7)), ElementsAre(70, 7));
  EXPECT_EQ(AppWide<Clock>().Frame(), 10) << "the handlers ran together";
}

TEST_F(DispatcherTest, AFailedHandlerLetsTheQueueGoOnWhileTheOthersRun) {
  Object owner;
  AsyncEvent<> event;
  event.Add(&owner, Job("slow", 5));
  event.Add(&owner, Job("bad", 1));
  // The bad handler fails in the first frame and ends this entry, so "next" runs before the slow
  // handler finishes in the fifth.
  _queue->EnqueueAndRun([&] { return AsyncActionDispatcher::InvokeAsync(event); });
  _queue->EnqueueAndRun(Job("next"));
  RunFrames(5);

  EXPECT_THAT(TakeErrors(), ElementsAre("FormatError: bad work"));
  EXPECT_THAT(_steps,
              ElementsAre("slow begins", "bad begins", "next begins", "next ends", "slow ends"));
}

}  // namespace
}  // namespace miravo
