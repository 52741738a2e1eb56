#include <fcntl.h>
#include <unistd.h>

#include <future>
#include <thread>

#include "platform/core/base/Process.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

TEST(ProcessTest, CountsEachThreadAndOpenFileWhileItLasts) {
  const int threads = ThreadCount();
  const int files = OpenFileCount();
  ASSERT_GT(threads, 0);
  ASSERT_GT(files, 0);

  std::promise<void> done;
  std::thread worker([finished = done.get_future()] { finished.wait(); });
  const int file = open("/dev/null", O_RDONLY);
  ASSERT_GE(file, 0);
  EXPECT_EQ(ThreadCount(), threads + 1);
  EXPECT_EQ(OpenFileCount(), files + 1);

  done.set_value();
  worker.join();
  close(file);
  EXPECT_EQ(ThreadCount(), threads);
  EXPECT_EQ(OpenFileCount(), files);
}

}  // namespace
}  // namespace miravo
