/*
 * Creates, copies, empties and deletes folders, with the standard library's file system errors
 * rethrown as IoError so that callers handle one type. CopyAll works recursively and takes only
 * JSON files.
 */
#include "shell/storage/FileUtil.h"

#include <filesystem>

#include "platform/core/base/Log.h"
#include "platform/core/base/Strings.h"
#include "platform/io/files/AtomicFile.h"

namespace miravo {
namespace {

namespace fs = std::filesystem;

// Translates filesystem_error alone; other exceptions pass through unchanged.
template <class Action>
void OnFileSystem(Action action) {
  try {
    action();
  } catch (const fs::filesystem_error& error) {
    throw IoError(error.what());
  }
}

}  // namespace

void FileUtil::CreateDirectoryIfNotExists(const std::string& dir) {
  OnFileSystem([&] { fs::create_directories(dir); });
}

void FileUtil::Copy(const std::string& sourceDirectory, const std::string& targetDirectory) {
  if (sourceDirectory.empty() || targetDirectory.empty()) {
    Log::Error("Source or target directory is null or empty");
    return;
  }
  CopyAll(sourceDirectory, targetDirectory);
}

void FileUtil::CopyAll(const std::string& source, const std::string& target) {
  OnFileSystem([&] {
    // The folder has to exist before files are written into it.
    fs::create_directories(target);
    for (const auto& entry : fs::directory_iterator(source)) {
      const fs::path name = entry.path().filename();
      if (entry.is_directory()) {
        CopyAll(entry.path().string(), (target / name).string());
      } else if (entry.is_regular_file() &&
                 EqualsIgnoreCase(entry.path().extension().string(), ".json")) {
        WriteFileAtomically(target / name, ReadWholeFile(entry.path()));
      }
    }
  });
}

void FileUtil::EmptyDirectory(const std::string& fullPath) {
  OnFileSystem([&] {
    // A missing folder counts as already empty. The folder itself stays, unlike in
    // DeleteDirectory.
    if (!fs::is_directory(fullPath)) return;
    for (const auto& entry : fs::directory_iterator(fullPath)) fs::remove_all(entry.path());
  });
}

// Subfolders go too, not only files.
void FileUtil::DeleteFilesInDirectory(const std::string& fullPath) { EmptyDirectory(fullPath); }

void FileUtil::DeleteDirectory(const std::string& fullPath) {
  // A file of that name is no folder, and stays.
  OnFileSystem([&] {
    if (fs::is_directory(fullPath)) fs::remove_all(fullPath);
  });
}

}  // namespace miravo
