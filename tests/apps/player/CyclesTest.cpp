#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "player/tour/TourRunner.h"
#include "support/Census.h"

namespace miravo {
namespace {

namespace fs = std::filesystem;

constexpr auto kDefaultWorlds = "magic posters venue collectibles game";
/// Frames at the host's home page before a census: enough for what the last scene left to be freed
/// between frames, and for the workers to finish.
constexpr int kSettlingFrames = 30;
constexpr double kMostMemoryGrowth = 0.05;
constexpr std::string_view kFirstOnly = "first ";

std::string Environment(const char* name, std::string_view fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : std::string(fallback);
}

/// A world's visit as its tour says, from the host app's opening it to its home page. Its lines
/// that begin with "first" belong to the first visit only, which gives the terms and the
/// permissions.
Tour VisitOf(const std::string& world, bool isFirst) {
  const fs::path file =
      fs::path(MIRAVO_SOURCE_DIR) / "tests/apps/player/cycles" / (world + ".tour");
  std::ifstream stream(file);
  if (!stream)
    throw IoError(Format("There is no visit of the world '{0}': {1}", world, file.string()));
  std::string text;
  for (std::string line; std::getline(stream, line);) {
    if (line.starts_with(kFirstOnly)) line = isFirst ? line.substr(kFirstOnly.size()) : "";
    text += line + '\n';
  }
  return Tour::Parse(text, file.string());
}

std::string Describe(const Census& census) {
  return Format(
      "objects {0}, scene objects {1}, routines {2}, textures {3}, threads {4}, open files {5}, "
      "memory {6:F1} MiB",
      census.objects, census.sceneObjects.size(), census.routines, census.textures, census.threads,
      census.files, static_cast<double>(census.bytes) / (1024.0 * 1024.0));
}

/// Visits of the sample worlds in turn, each from the host's home page into the world, through
/// what a visitor does there (a photo where there is a camera), and back to the home page, with a
/// census after each. A round visits every world once. After the last round the counts are those
/// after the second, and the memory has grown by at most 5 % since the tenth of the visits.
///
/// MIRAVO_CYCLE_WORLDS names the worlds and MIRAVO_CYCLES the visits, rounded up to whole rounds;
/// three rounds at least.
TEST(CyclesTest, VisitsGiveBackWhatTheyTook) {
  const std::string names = Environment("MIRAVO_CYCLE_WORLDS", kDefaultWorlds);
  std::vector<std::string> worlds;
  for (const auto word : Split(names, ' ')) {
    if (!word.empty()) worlds.emplace_back(word);
  }
  ASSERT_FALSE(worlds.empty());
  const size_t roundSize = worlds.size();
  const auto asked = ParseNumber<size_t>(Environment("MIRAVO_CYCLES", "0"));
  ASSERT_TRUE(asked) << "MIRAVO_CYCLES is a whole number";
  const size_t rounds = std::max<size_t>(3, (*asked + roundSize - 1) / roundSize);
  const size_t visits = rounds * roundSize;

  const fs::path phone = fs::temp_directory_path() / Format("miravo-cycles-{0}", getpid());
  fs::remove_all(phone);
  const Options options{.size = {360, 780},
                        .isHeadless = true,
                        .resources = fs::path(MIRAVO_SOURCE_DIR) / "resources",
                        .playerAssets = fs::path(MIRAVO_SOURCE_DIR) / "apps/player/assets",
                        .world = worlds.front(),
                        .data = phone,
                        .content = MIRAVO_SAMPLE_CONTENT};
  std::vector<Census> censuses;
  {
    TourRunner runner(options, LogLevel::Warning);
    for (size_t visit = 0; visit < visits; ++visit) {
      const std::string& world = worlds[visit % roundSize];
      // The player opens the first world as it starts, as a phone app does; the host app's home
      // page opens the others.
      if (visit > 0) {
        ASSERT_TRUE(runner.Play(Tour::Parse(Format("open-module {0}", world), "opening")));
      }
      ASSERT_TRUE(runner.Play(VisitOf(world, visit < roundSize)))
          << "visit " << visit + 1 << " of " << visits << ", to " << world;
      ASSERT_TRUE(runner.Play(Tour::Parse(Format("frames {0}", kSettlingFrames), "settling")));
      censuses.push_back(Census::Take());
      fmt::print("visit {} ({}): {}\n", visit + 1, world, Describe(censuses.back()));
      std::fflush(stdout);
    }
  }
  fs::remove_all(phone);

  // The first round gives the terms and the permissions, downloads and collects, and may still be
  // finishing that: the second is where every later one has to come back to.
  const size_t settled = 2 * roundSize;
  const Census& last = censuses.back();
  for (const std::string& line : CountsThatDiffer(censuses[settled - 1], last)) {
    ADD_FAILURE() << "after visit " << visits << " against visit " << settled << ": " << line;
  }
  const size_t tenth = std::max(settled, visits / 10);
  const std::string growth = MemoryGrowth(censuses[tenth - 1], last, kMostMemoryGrowth);
  EXPECT_EQ(growth, "") << "after visit " << visits << " against visit " << tenth;
}

}  // namespace
}  // namespace miravo
