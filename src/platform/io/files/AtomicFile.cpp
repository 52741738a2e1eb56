/*
 * Replaces files in one step and reads them whole. A TemporaryFile creates a uniquely named file
 * beside its target, takes the bytes, and on Commit syncs, closes and renames it, in that order;
 * its destructor removes whatever was not committed. The descriptor and the path record how far it
 * has got: a descriptor of -1 means closed, an empty path means there is nothing to remove. A
 * killed process runs no destructor, so leftovers are recognised by their names and cleared
 * separately.
 */
#include "platform/io/files/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"

namespace miravo {
namespace {

[[noreturn]] void Fail(std::string_view doing, const std::filesystem::path& file, int error) {
  throw IoError(Format("Cannot {0} '{1}': {2}.", doing, file.string(), std::strerror(error)));
}

/// Makes a rename in `folder` last, once it has happened.
void SyncFolder(const std::filesystem::path& folder) {
  // An empty folder means a bare file name, so the current directory is synced. The rename has
  // already happened by now, so a folder that cannot be opened is not reported as an error.
  const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

}  // namespace

namespace {

constexpr std::string_view kTemporarySuffix = ".XXXXXX";

/// Whether `name` is `target` followed by a suffix that `mkstemp` could have made.
bool IsTemporaryOf(std::string_view name, std::string_view target) {
  // Comparing sizes first makes the index at `target.size()` valid. For "data.bin", 8 characters,
  // a match has 8 + 7 = 15, as in "data.bin.aB3xY9".
  if (name.size() != target.size() + kTemporarySuffix.size() || !name.starts_with(target) ||
      name[target.size()] != '.') {
    return false;
  }
  const auto isMade = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  return std::ranges::all_of(name.substr(target.size() + 1), isMade);
}

}  // namespace

void RemoveTemporaryLeftovers(const std::filesystem::path& file,
                              const std::function<bool(const std::string& name)>& keep) {
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  const std::string target = file.filename().string();
  std::error_code error;
  // A folder that cannot be opened gives an empty range, so nothing is removed and nothing is
  // thrown.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!IsTemporaryOf(name, target) || (keep && keep(name))) continue;
    if (!entry.is_regular_file(error)) continue;
    // When the file is already gone, remove returns false without an error, and that passes.
    if (!std::filesystem::remove(entry.path(), error) && error) {
      Fail("remove", entry.path(), error.value());
    }
  }
}

TemporaryFile::TemporaryFile(const std::filesystem::path& file) : _target(file) {
  // Not mkstemp, which makes the file readable by its owner alone: what replaces a file should be
  // as readable as a file written plainly, for a web server that serves a built tree, say.
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // Each thread seeds a generator of its own, so threads need no lock to pick names.
  thread_local std::mt19937_64 random{std::random_device()()};
  std::uniform_int_distribution<size_t> pick(0, kLetters.size() - 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = file.string() + ".";
    // Starts at 1 because the dot is already in the name; six letters follow.
    for (size_t letter = 1; letter < kTemporarySuffix.size(); ++letter) {
      name += kLetters[pick(random)];
    }
    // O_EXCL makes the call fail if the name is taken, so creating the file and claiming its name
    // are one step. The process's umask narrows the 0666.
    _descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (_descriptor >= 0) {
      _path = std::move(name);
      return;
    }
    // Only a name clash is worth another try; any other error would come back with a new name.
    if (errno != EEXIST) break;
  }
  Fail("create a file beside", file, errno);
}

TemporaryFile::~TemporaryFile() {
  if (_descriptor >= 0) ::close(_descriptor);
  // After a failed rename the descriptor is closed but the path is still set, so the file is
  // removed here.
  if (!_path.empty()) ::unlink(_path.c_str());
}

void TemporaryFile::Write(std::string_view bytes) {
  if (_descriptor < 0) throw InvalidOperationError("The temporary file was already committed.");
  while (!bytes.empty()) {
    const ssize_t written = ::write(_descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // A write may take only part of the bytes, and the loop sends the rest. A result of 0 sets no
    // errno, so it is reported as a full disk instead of being retried forever.
    if (written <= 0) Fail("write", _target, written < 0 ? errno : ENOSPC);
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

void TemporaryFile::Commit() {
  if (_descriptor < 0) throw InvalidOperationError("The temporary file was already committed.");
  // The content must be on the disk before the rename, or a crash could leave the target's name on
  // incomplete data.
  if (::fsync(_descriptor) != 0) Fail("write", _target, errno);
  // The member is set to -1 before the close, so the destructor does not close the descriptor
  // again even if this fails.
  const int closed = ::close(std::exchange(_descriptor, -1));
  if (closed != 0) Fail("write", _target, errno);
  if (::rename(_path.c_str(), _target.c_str()) != 0) Fail("replace", _target, errno);
  // From here on the destructor has nothing to unlink.
  _path.clear();
  SyncFolder(_target.parent_path());
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  TemporaryFile temporary(file);
  temporary.Write(bytes);
  temporary.Commit();
}

std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) {
    if (!std::filesystem::exists(file)) {
      throw FileNotFoundError(Format("There is no file '{0}'.", file.string()));
    }
    Fail("read", file, errno);
  }
  std::ostringstream content;
  // An empty file sets the fail bit on `content`, not on `stream`, so it comes back as an empty
  // string and not as an error.
  content << stream.rdbuf();
  if (stream.bad()) Fail("read", file, errno);
  return std::move(content).str();
}

}  // namespace miravo
