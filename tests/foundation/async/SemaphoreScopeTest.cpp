/*
 * Puts one sequence of entries, failed waits and releases through two kinds of semaphore, and then
 * ends blocked slim waits from other threads. A scope that entered gives its slot back once,
 * whether by Dispose or at the end of its life. The single slot makes a missing or doubled release
 * visible to the next wait.
 */
#include "foundation/async/SemaphoreScope.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

auto ScopeWait(auto& semaphore, const auto&... wait) {
  return SemasphoreScopeExtensions::ScopeWait(semaphore, wait...);
}

void ExpectOneReleaseForEachEntry(auto& semaphore) {
  auto first = ScopeWait(semaphore);
  EXPECT_TRUE(first.Entered());
  EXPECT_FALSE(ScopeWait(semaphore, 0).Entered());
  EXPECT_FALSE(ScopeWait(semaphore, 1ms).Entered()) << "a failed wait releases nothing";

  {
    auto moved = std::move(first);
    moved.Dispose();
    moved.Dispose();
    EXPECT_FALSE(moved.Entered());
  }
  EXPECT_TRUE(ScopeWait(semaphore, 0).Entered());
  const auto last = ScopeWait(semaphore, 1ms);
  EXPECT_TRUE(last.Entered()) << "the end of a scope releases";
  // `last` holds the only slot here. Had the moved-from `first` or the second Dispose released
  // again, a spare slot would let this wait in.
  EXPECT_FALSE(ScopeWait(semaphore, 0).Entered()) << "and nothing was released twice";
}

TEST(SemaphoreScopeTest, ReleasesOnceAndOnlyIfItEntered) {
  SystemSemaphore system(1);
  ExpectOneReleaseForEachEntry(system);
  SemaphoreSlim slim(1);
  ExpectOneReleaseForEachEntry(slim);
}

TEST(SemaphoreScopeTest, ASlimWaitEndsWithAReleaseOrACancellation) {
  SemaphoreSlim semaphore(0, 1);
  std::jthread cancelled([&](const std::stop_token& token) {
    EXPECT_THROW(ScopeWait(semaphore, token).Dispose(), CanceledError);
    EXPECT_THROW(ScopeWait(semaphore, 1h, token).Dispose(), CanceledError);
  });
  std::jthread admitted([&] { EXPECT_TRUE(ScopeWait(semaphore).Entered()); });

  cancelled.request_stop();
  // The cancelled thread must be gone before the release, or one of its waits could take the slot.
  cancelled.join();
  semaphore.Release();
  admitted.join();
  EXPECT_EQ(semaphore.CurrentCount(), 1);
  EXPECT_THROW(semaphore.Release(), InvalidOperationError);
}

}  // namespace
}  // namespace miravo
