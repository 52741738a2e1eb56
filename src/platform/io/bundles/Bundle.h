#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/base/Errors.h"

namespace miravo {

/// A file that is not a bundle, or a bundle that is damaged. The message names the file.
MIRAVO_ERROR(BundleError, InvalidDataError);

/// A bundle opened for reading: a zip archive whose entries are files by name. Entries are only
/// ever read by their exact names, never unpacked to disk, so a name cannot lead anywhere.
///
/// Opening reads the archive's directory; reading an entry inflates it then. One thread at a time
/// may use a reader, and it may move between threads.
class BundleReader {
 public:
  /// Throws `FileNotFoundError` when there is no file, `BundleError` when it is no bundle.
  explicit BundleReader(const std::filesystem::path& file);
  /// A bundle held in memory; `name` stands for it in errors.
  BundleReader(std::string bytes, std::string name);
  BundleReader(BundleReader&&) noexcept;
  BundleReader& operator=(BundleReader&&) noexcept;
  ~BundleReader();

  /// The file's path, or the name of a bundle in memory.
  const std::string& Name() const;

  /// The names of the entries, in the archive's order; folders are left out.
  std::vector<std::string> Entries() const;
  bool Contains(std::string_view entry) const;

  /// The entry's bytes; none when the bundle has no such entry. Throws `BundleError` when the
  /// entry is damaged: its bytes do not match its size or checksum, or it claims to inflate to far
  /// more than its compressed bytes could.
  std::optional<std::string> Read(std::string_view entry) const;

 private:
  struct Archive;

  std::unique_ptr<Archive> _archive;
};

/// Writes a bundle that holds `entries`, replacing `file` once it is whole. The same entries give
/// the same bytes: they are stored in name order, with one fixed time and fixed attributes, and
/// nothing of the machine or the moment. The folder must exist. Throws `IoError`.
void WriteBundle(const std::filesystem::path& file,
                 const std::map<std::string, std::string>& entries);

}  // namespace miravo
