/*
 * Takes a count of what the process and the application hold at one moment, and describes how two
 * such counts differ. Take fills a Census, CountsThatDiffer gives one line for each difference,
 * and MemoryGrowth judges the bytes apart, since they may grow by a given share. Empty results
 * mean that nothing is to be reported.
 */
#include "support/Census.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <iterator>

#include "platform/core/base/Format.h"
#include "platform/core/base/Memory.h"
#include "platform/core/lifetime/Object.h"
#include "platform/core/loop/AppWide.h"
#include "platform/core/loop/Workers.h"
#include "platform/core/tasks/Routine.h"
#include "platform/render/pictures/Texture.h"
#include "platform/scene/SceneManager.h"
#include "support/Process.h"

namespace miravo {
namespace {

void AddPaths(const SceneObject& object, std::vector<std::string>& paths) {
  // Lists parents before their children and leaves out the object it starts from, so the scene
  // roots themselves are not named.
  for (const auto& child : object.Children()) {
    paths.push_back(child->Path());
    AddPaths(*child, paths);
  }
}

/// What is in `these` and not in `those`, both sorted, at most a few, joined.
std::string Missing(const std::vector<std::string>& these, const std::vector<std::string>& those) {
  constexpr size_t kMostNamed = 12;
  std::vector<std::string> missing;
  // Repeats count: a name twice in the first list and once in the second is missing once.
  std::ranges::set_difference(these, those, std::back_inserter(missing));
  const size_t count = missing.size();
  // With 15 missing, 12 are named and "and 3 more" follows.
  if (count > kMostNamed) missing.resize(kMostNamed);
  std::string text = fmt::format("{}", fmt::join(missing, ", "));
  if (count > kMostNamed) text += Format(" and {0} more", count - kMostNamed);
  return text.empty() ? "none" : text;
}

}  // namespace

Census Census::Take() {
  // The bytes are read before the thread names and scene paths are gathered, so those strings do
  // not add to the figure.
  Census census{.objects = Object::Count(),
                .textures = Texture::Count(),
                .threads = ThreadCount(),
                .files = OpenFileCount(),
                .bytes = AllocatedBytes(),
                .threadNames = ThreadNames()};
  // Without running routines or a scene manager there is nothing to ask, and the fields keep their
  // initial values.
  if (const Routines* routines = FindAppWide<Routines>()) census.routines = routines->Count();
  if (const SceneManager* scenes = FindAppWide<SceneManager>()) {
    AddPaths(scenes->SceneRoot(), census.sceneObjects);
    AddPaths(scenes->PersistentRoot(), census.sceneObjects);
    // Missing needs sorted lists, and sorting also keeps a mere change of order from counting as a
    // difference.
    std::ranges::sort(census.sceneObjects);
  }
  return census;
}

std::vector<std::string> CountsThatDiffer(const Census& earlier, const Census& later) {
  std::vector<std::string> lines;
  const auto compare = [&](const char* what, int before, int after) {
    if (before != after) lines.push_back(Format("{0}: {1}, then {2}", what, before, after));
  };
  compare("objects in memory", earlier.objects, later.objects);
  compare("routines under way", earlier.routines, later.routines);
  compare("textures", earlier.textures, later.textures);
  // The application's worker pool keeps the threads that the most jobs at once have needed, up
  // to its bound: only the others must come back to their count.
  const auto workers = [](const Census& census) {
    return static_cast<int>(std::ranges::count(census.threadNames, Workers::kThreadName));
  };
  if (static_cast<size_t>(workers(later)) > Workers::MostThreads()) {
    lines.push_back(Format("worker threads: {0}, over their bound of {1}", workers(later),
                           Workers::MostThreads()));
  }
  // Ten threads with three workers and later twelve with five both leave seven others, so nothing
  // is reported.
  if (earlier.threads - workers(earlier) != later.threads - workers(later)) {
    lines.push_back(Format("threads: {0}, then {1}; gone: {2}; new: {3}", earlier.threads,
                           later.threads, Missing(earlier.threadNames, later.threadNames),
                           Missing(later.threadNames, earlier.threadNames)));
  }
  compare("open files", earlier.files, later.files);
  if (earlier.sceneObjects != later.sceneObjects) {
    lines.push_back(Format("scene objects: {0}, then {1}; gone: {2}; new: {3}",
                           earlier.sceneObjects.size(), later.sceneObjects.size(),
                           Missing(earlier.sceneObjects, later.sceneObjects),
                           Missing(later.sceneObjects, earlier.sceneObjects)));
  }
  return lines;
}

std::string MemoryGrowth(const Census& earlier, const Census& later, double share) {
  const double growth = (static_cast<double>(later.bytes) - static_cast<double>(earlier.bytes)) /
                        static_cast<double>(earlier.bytes);
  // With a share of 0.1, going from 1000 to 1050 bytes gives an empty text, while 1200 is reported
  // as 20.0 % more. The earlier count must not be zero, as growth is measured against it.
  if (growth <= share) return {};
  return Format("memory: {0} bytes, then {1} ({2:F1} % more)", earlier.bytes, later.bytes,
                growth * 100);
}

}  // namespace miravo
