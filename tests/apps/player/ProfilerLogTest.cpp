#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/base/Strings.h"

namespace miravo {
namespace {

const std::filesystem::path kPhone = std::filesystem::path(MIRAVO_PROFILER_TOUR) / "phone";

std::vector<std::string> LinesOf(const std::filesystem::path& file) {
  std::ifstream stream(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

TEST(ProfilerLogTest, HoldsTheHeaderAndElevenSamplesOfTheRunsMemoryAndFrameRate) {
  const auto lines = LinesOf(kPhone / "files/performance_log.csv");
  ASSERT_EQ(lines.size(), 12);
  EXPECT_EQ(lines[0], "Time,Memory(MB),FPS");
  std::optional<double> previous;
  for (size_t index = 1; index < lines.size(); ++index) {
    const auto columns = Split(lines[index], ',');
    ASSERT_EQ(columns.size(), 3) << lines[index];
    const double time = ParseNumber<double>(columns[0]).value_or(-1);
    // Within a frame of the tour, which runs game time ten times as fast.
    if (previous) EXPECT_NEAR(time - *previous, 5, 0.2) << lines[index];
    previous = time;
    // A run of the module holds tens of mebibytes, and draws tens of frames a second or more.
    EXPECT_GT(ParseNumber<int64_t>(columns[1]).value_or(0), 10) << lines[index];
    EXPECT_GT(ParseNumber<double>(columns[2]).value_or(0), 1) << lines[index];
  }
}

TEST(ProfilerLogTest, FiveQuickTapsSharedTheLogAsItWasWritten) {
  EXPECT_EQ(LinesOf(kPhone / "shared/performance_log.csv"),
            LinesOf(kPhone / "files/performance_log.csv"));
}

}  // namespace
}  // namespace miravo
