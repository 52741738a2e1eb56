/*
 * Checks the process counters against a thread and a file that the test itself creates: it takes a
 * baseline, compares while both exist, then again once both are gone.
 */
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <future>
#include <thread>

#include "support/AppTest.h"
#include "support/Process.h"

namespace miravo {
namespace {

using testing::Not;

TEST(ProcessTest, CountsEachThreadAndOpenFileWhileItLasts) {
  const int threads = ThreadCount();
  const int files = OpenFileCount();
  ASSERT_GT(threads, 0);
  ASSERT_GT(files, 0);

  std::promise<void> named;
  std::promise<void> done;
  std::thread worker([&named, finished = done.get_future()] {
    pthread_setname_np(pthread_self(), "counted");
    named.set_value();
    // Keeps the worker alive until the counts have been taken.
    finished.wait();
  });
  // Without this wait the names could be read before the worker has set its own.
  named.get_future().wait();
  const int file = open("/dev/null", O_RDONLY);
  ASSERT_GE(file, 0);
  EXPECT_EQ(ThreadCount(), threads + 1);
  EXPECT_EQ(OpenFileCount(), files + 1);
  EXPECT_THAT(ThreadNames(), Contains("counted"));

  done.set_value();
  worker.join();
  close(file);
  EXPECT_EQ(ThreadCount(), threads);
  EXPECT_EQ(OpenFileCount(), files);
  EXPECT_THAT(ThreadNames(), Not(Contains("counted")));
}

}  // namespace
}  // namespace miravo
