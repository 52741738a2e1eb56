#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace miravo {

/// What the process holds at one moment: the counts that a visit must give back when it ends.
/// Taken on the main thread, between frames. Without an application there are no routines and no
/// scene objects.
struct Census {
  /// Objects of every kind in memory: scene objects, components, services, assets, records.
  int objects = 0;
  int routines = 0;
  int textures = 0;
  int threads = 0;
  int files = 0;
  /// What the heap allocator holds for the program.
  size_t bytes = 0;
  /// The path of every scene object in the scene and under the persistent root, active or not,
  /// sorted.
  std::vector<std::string> sceneObjects;

  /// The names of the threads, sorted.
  std::vector<std::string> threadNames;

  static Census Take();
};

/// A line for each count of `later` that differs from `earlier` (memory aside), naming it with
/// both numbers and, for threads and scene objects, the names that came or went. Empty when all are
/// the same. The application's worker threads, which stay once started, only have to keep within
/// their bound.
std::vector<std::string> CountsThatDiffer(const Census& earlier, const Census& later);

/// A line if `later` holds more than `share` (0.05 for 5 %) more memory than `earlier`, else empty.
std::string MemoryGrowth(const Census& earlier, const Census& later, double share);

}  // namespace miravo
