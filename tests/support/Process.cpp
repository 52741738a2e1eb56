#include "support/Process.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace miravo {
namespace {

/// The entries of a folder, or -1 if it cannot be read.
int EntriesOf(const char* folder) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return -1;
  int count = 0;
  for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    if (error) return -1;
    ++count;
  }
  return count;
}

}  // namespace

int ThreadCount() { return EntriesOf("/proc/self/task"); }

std::vector<std::string> ThreadNames() {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream file(task.path() / "comm");
    // A thread that has ended since the folder was listed has no name to read.
    if (std::string name; std::getline(file, name)) names.push_back(std::move(name));
  }
  std::ranges::sort(names);
  return names;
}

int OpenFileCount() {
  // The listing holds the folder that is being read, which is no file of the program's own.
  const int entries = EntriesOf("/proc/self/fd");
  return entries < 0 ? entries : entries - 1;
}

}  // namespace miravo
