#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/base/Strings.h"
#include "platform/io/server/FolderServer.h"
#include "platform/render/pictures/PictureFiles.h"
#include "support/Figures.h"

extern char** environ;

namespace miravo {
namespace {

namespace fs = std::filesystem;

/// What an ended player took, and how it ended.
struct Start {
  bool isWhole = false;
  double processorSeconds = 0;
  double wallSeconds = 0;
};

double SecondsOf(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

/// Runs the player to its end, its output into `log`. The processor time is the system's count for
/// the whole process, user and system, every thread of it.
Start RunPlayer(const std::vector<std::string>& arguments, const fs::path& log) {
  std::vector<char*> argv;
  std::string program = MIRAVO_PLAYER_BINARY;
  argv.push_back(program.data());
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.data()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);

  const auto begin = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int failure = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) return {};
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child) return {};
  return {.isWhole = WIFEXITED(status) && WEXITSTATUS(status) == 0,
          .processorSeconds = SecondsOf(usage.ru_utime) + SecondsOf(usage.ru_stime),
          .wallSeconds =
              std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count()};
}

std::string Tail(const fs::path& log) {
  std::ifstream file(log);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return text.substr(text.size() > 2000 ? text.size() - 2000 : 0);
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

/// A second start of the magic world: from the player's process start until the landing page
/// shows, with the storybook already downloaded on the phone, so that the start only asks the
/// server whether anything changed. The player runs headless in real time, its frames paced sixty
/// a second by the wall clock as a phone's display paces them, and ends once the landing page is
/// there; its end is counted too. What is not the phone's is left out: the content is served by
/// this process, and the phone's camera looks at a still picture, not at the rendered park, whose
/// making and drawing cost more than the module's whole start; a start with the park is measured
/// beside it.
void SecondStartToLanding(benchmark::State& state) {
  if (!fs::is_directory(MIRAVO_SAMPLE_CONTENT)) {
    state.SkipWithError("There is no sample content: ./bench builds it into build/content.");
    return;
  }
  const fs::path folder = fs::temp_directory_path() / Format("miravo-bench-start-{0}", ::getpid());
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path tour = folder / "to-landing.tour";
  std::ofstream(tour) << "wait LandingPage.prefab 60\n";
  const fs::path picture = folder / "wall.png";
  WritePng(Bitmap(640, 480), picture);
  const fs::path log = folder / "player.log";

  LoopbackServer server;
  ServeFolder(server, fs::canonical(MIRAVO_SAMPLE_CONTENT));
  server.Start();
  const std::vector<std::string> start = {"--headless",
                                          "--script",
                                          tour.string(),
                                          "--world",
                                          "magic",
                                          "--data",
                                          (folder / "phone").string(),
                                          "--cdn",
                                          Format("http://127.0.0.1:{0}", server.Port())};
  const auto with = [&](std::initializer_list<std::string> more) {
    std::vector<std::string> arguments = start;
    arguments.insert(arguments.end(), more);
    return arguments;
  };
  // Each of the three measures is the median of its runs.
  const auto measure = [&](const std::vector<std::string>& arguments, int runs,
                           std::string_view what) -> std::optional<double> {
    std::vector<double> seconds;
    for (int run = 0; run < runs; ++run) {
      const Start ended = RunPlayer(arguments, log);
      if (!ended.isWhole) {
        state.SkipWithError(Format("{0} did not reach its end:\n{1}", what, Tail(log)).c_str());
        return std::nullopt;
      }
      seconds.push_back(ended.processorSeconds);
    }
    return Median(seconds);
  };

  // The first start downloads the storybook; it is not timed.
  if (!measure(start, 1, "The first start")) {
    fs::remove_all(folder);
    return;
  }
  const std::vector<std::string> timed = with({"--real-time", "--camera", picture.string()});
  std::vector<double> processor;
  std::vector<double> wall;
  for (auto _ : state) {
    const Start ended = RunPlayer(timed, log);
    if (!ended.isWhole) {
      state.SkipWithError(("A second start did not reach the landing page:\n" + Tail(log)).c_str());
      break;
    }
    state.SetIterationTime(ended.processorSeconds);
    processor.push_back(ended.processorSeconds);
    wall.push_back(ended.wallSeconds);
  }
  if (processor.empty()) {
    fs::remove_all(folder);
    return;
  }
  const auto withThePark = measure(with({"--real-time"}), 3, "A second start with the park");
  // The floor under any start: the same player showing a scene with nothing in it.
  const fs::path scene = folder / "Empty.scene";
  std::ofstream(scene) << R"({ "children": [{ "name": "Nothing" }] })";
  const fs::path nothing = folder / "nothing.tour";
  std::ofstream(nothing) << "wait Nothing 10\n";
  const auto floor = measure(
      {"--headless", "--real-time", "--script", nothing.string(), "--scene", scene.string()}, 3,
      "The player on an empty scene");
  fs::remove_all(folder);
  if (!withThePark || !floor) return;
  state.counters["processor s"] = Median(processor);
  state.counters["wall s"] = Median(wall);
  state.counters["with the park s"] = *withThePark;
  state.counters["empty scene s"] = *floor;
}
BENCHMARK(SecondStartToLanding)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(1);

const RegisterFigure kStart({.title = "Second start to the landing page: processor seconds, median",
                             .benchmark = "SecondStartToLanding",
                             .counter = "processor s",
                             .atMost = 1,
                             .beside = "with the park s,empty scene s"});

}  // namespace
}  // namespace miravo
