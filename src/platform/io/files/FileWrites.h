#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/tasks/CompletionSource.h"

namespace miravo {

/// Changes files on the workers without holding up a frame: `AppWide<FileWrites>()`. Main thread
/// only.
///
/// The changes of one path land in the order they were asked for, one at a time, each with
/// `WriteFileAtomically`, and so do those of a folder and of the paths within it; others may
/// overlap. Whoever reads through `Pending` first sees what the file will hold, so a read never
/// goes back behind a write. What is still under way when the application ends lands as it ends.
class FileWrites {
 public:
  FileWrites();
  FileWrites(const FileWrites&) = delete;
  FileWrites& operator=(const FileWrites&) = delete;
  /// Lands what is still under way, so that the last change of each path is on disk when the
  /// application has ended. Its task never ends.
  ~FileWrites();

  /// Replaces the file with `bytes`. Its folder must exist, unless `makeFolders` has the missing
  /// ones made as the bytes land. The task ends once they are on disk, or fails with the `IoError`.
  Task<> Write(std::filesystem::path file, std::string bytes, bool makeFolders = false);

  /// Removes the file, or the folder with all that is in it. The task gives whether there was one.
  Task<bool> Remove(std::filesystem::path path);

  /// What the newest change still under way leaves at the path: its bytes, or none for a removal.
  /// None at all when no change of the path is under way.
  std::optional<std::optional<std::string>> Pending(const std::filesystem::path& path) const;

 private:
  struct Change {
    /// None to remove.
    std::shared_ptr<const std::string> bytes;
    bool makeFolders = false;
    CompletionSource<bool> done;
    /// When it was asked for, among all changes.
    uint64_t order = 0;
    bool isStarted = false;
    /// Earlier changes of a folder around the path, or of a path within it, still to land.
    size_t waitsFor = 0;
    /// The later changes that wait for this one.
    std::vector<Change*> holds;
  };
  struct Queue {
    /// The first is under way.
    std::deque<Change> changes;
  };
  struct State;
  class Job;

  std::shared_ptr<State> _state;
};

}  // namespace miravo
