#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace miravo {

// Any thread may call these. Each throws `IoError`, naming the file and the reason.

/// Replaces `file` with `bytes` so that a reader, a crash or a full disk finds either the old
/// content or the new, never a mix: the bytes go to a temporary file in the same folder, reach the
/// disk, and are then renamed over the old file. The folder must exist.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

/// The whole file. Throws `FileNotFoundError` when there is none.
std::string ReadWholeFile(const std::filesystem::path& file);

/// Removes what the temporary files of `file` left beside it when their process was killed. Any
/// other file is kept, also one whose name only looks like theirs when a caller names it in `keep`.
void RemoveTemporaryLeftovers(const std::filesystem::path& file,
                              const std::function<bool(const std::string& name)>& keep = nullptr);

/// A new, empty file beside `file` that nobody else uses. Its owner writes it, and then either
/// commits it over `file` or lets it be removed. Not copyable.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::filesystem::path& file);
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  /// Removes the file unless it was committed.
  ~TemporaryFile();

  const std::filesystem::path& Path() const { return _path; }

  /// Appends to the file.
  void Write(std::string_view bytes);
  /// Brings the file to the disk, closes it and renames it over the target.
  void Commit();

 private:
  std::filesystem::path _target;
  std::filesystem::path _path;
  int _descriptor = -1;
};

}  // namespace miravo
