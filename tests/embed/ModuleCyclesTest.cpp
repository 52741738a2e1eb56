#include <arpa/inet.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "hostbridge/messaging/MessageJson.h"
#include "miravo.h"
#include "platform/core/base/Format.h"
#include "platform/io/server/FolderServer.h"
#include "platform/scene/SceneManager.h"
#include "support/Census.h"

namespace miravo {
namespace {

namespace fs = std::filesystem;

constexpr int kDefaultCycles = 3;
constexpr auto kMostStartTime = std::chrono::seconds(90);
constexpr double kMostMemoryGrowth = 0.05;

/// A phone app's host of the C interface, which only notes the errors logged.
struct Host {
  std::vector<std::string> errors;

  miravo_config Config(const std::string& dataPath, const std::string& persistentPath) {
    miravo_config config{};
    config.data_path = dataPath.c_str();
    config.persistent_data_path = persistentPath.c_str();
    config.platform = MIRAVO_PLATFORM_ANDROID;
    config.user = this;
    config.on_log = [](void* user, miravo_log_level level, const char* message) {
      if (level >= MIRAVO_LOG_ERROR) static_cast<Host*>(user)->errors.emplace_back(message);
    };
    config.device.is_internet_reachable = [](void*) { return 1; };
    return config;
  }
};

/// Asks the server for a file that is not there, and waits for the answer: its threads are then
/// all started, and a count of them holds.
void AwaitServing(const LoopbackServer& server) {
  const int connection = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(connection, 0);
  sockaddr_in address{.sin_family = AF_INET,
                      .sin_port = htons(static_cast<uint16_t>(server.Port()))};
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  const std::string_view request = "GET /nothing HTTP/1.0\r\n\r\n";
  ASSERT_EQ(write(connection, request.data(), request.size()),
            static_cast<ssize_t>(request.size()));
  char answer[256];
  while (read(connection, answer, sizeof answer) > 0) {
  }
  close(connection);
}

/// Creates the module with the resources that ship with it, starts it as a phone app does on the
/// sample's magic world, served on loopback, until its landing page shows, and destroys it; and
/// again. After each destroy the process holds as many objects, textures, threads and open files
/// as before the first create, and in the last its memory has grown by at most 5 % since the
/// tenth of the cycles. MIRAVO_CYCLES says how many cycles, three by default.
TEST(ModuleCyclesTest, EachCreateAndDestroyGivesBackWhatItTook) {
  const char* asked = std::getenv("MIRAVO_CYCLES");
  const int cycles = asked && *asked ? std::max(1, std::atoi(asked)) : kDefaultCycles;

  LoopbackServer server;
  ServeFolder(server, fs::canonical(MIRAVO_SAMPLE_CONTENT));
  server.Start();
  AwaitServing(server);
  const fs::path folder = fs::temp_directory_path() / Format("miravo-module-cycles-{0}", getpid());
  fs::remove_all(folder);
  Host host;
  const std::string dataPath = MIRAVO_SOURCE_DIR "/resources";
  const std::string persistentPath = folder.string();
  const miravo_config config = host.Config(dataPath, persistentPath);
  const MessageJson start[] = {{"SetAppLanguage", "en-US"},
                               {"SetCdnEndpoint", server.Url("")},
                               {"SetAccountType", "Logged_In"},
                               {"SetArWorld", "magic"}};

  const Census before = Census::Take();
  std::vector<Census> after;
  for (int cycle = 1; cycle <= cycles; ++cycle) {
    miravo_module* module = nullptr;
    ASSERT_EQ(miravo_create(&config, &module), MIRAVO_OK) << "cycle " << cycle;
    ASSERT_EQ(miravo_set_screen(module, 360, 780, 320), MIRAVO_OK);
    for (const MessageJson& message : start) {
      ASSERT_EQ(miravo_send_message(module, message.ToJson().c_str()), MIRAVO_OK);
    }
    // The storybook downloads on threads of its own, by the wall clock.
    const auto deadline = std::chrono::steady_clock::now() + kMostStartTime;
    while (!AppWide<SceneManager>().Find("LandingPage.prefab")) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline)
          << "cycle " << cycle << ": no landing page; " << testing::PrintToString(host.errors);
      ASSERT_EQ(miravo_run_frame(module, 1.0 / 60), MIRAVO_OK);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int frame = 0; frame < 30; ++frame)
      ASSERT_EQ(miravo_run_frame(module, 1.0 / 60), MIRAVO_OK);
    ASSERT_EQ(miravo_destroy(module), MIRAVO_OK);
    after.push_back(Census::Take());
    fmt::print("cycle {}: objects {}, textures {}, threads {}, open files {}, memory {:.1f} MiB\n",
               cycle, after.back().objects, after.back().textures, after.back().threads,
               after.back().files, static_cast<double>(after.back().bytes) / (1024.0 * 1024.0));
    for (const std::string& line : CountsThatDiffer(before, after.back())) {
      ADD_FAILURE() << "after cycle " << cycle << " against before the first: " << line;
    }
  }
  fs::remove_all(folder);
  EXPECT_THAT(host.errors, testing::IsEmpty());

  const size_t tenth = std::max<size_t>(1, after.size() / 10);
  EXPECT_EQ(MemoryGrowth(after[tenth - 1], after.back(), kMostMemoryGrowth), "")
      << "after cycle " << cycles << " against cycle " << tenth;
}

}  // namespace
}  // namespace miravo
