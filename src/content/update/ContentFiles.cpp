/*
 * Builds the paths for downloaded content and checks names from the content server before they
 * become part of a path. The checks work on the text alone and report through `Refuse`, while the
 * file helpers turn error codes into `IoError`.
 */
#include "content/update/ContentFiles.h"

#include <algorithm>

#include "content/bundles/MD5Calculator.h"
#include "platform/core/base/Format.h"
#include "platform/core/loop/AppWide.h"
#include "platform/core/loop/Workers.h"
#include "platform/device/Phone.h"

namespace miravo {
namespace {

[[noreturn]] void Refuse(std::string_view what, std::string_view path) {
  throw UnsafeContentNameError(
      Format("The content server gives {0} '{1}', which leads outside its folder.", what, path));
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string ContentFileName(std::string_view path, std::string_view what) {
  // "a/b/c.bin" gives "c.bin"; a path ending in "/" leaves an empty name and is refused.
  const auto slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (!IsPlainFileName(name)) Refuse(what, path);
  return std::string(name);
}

void CheckContentName(std::string_view name, std::string_view what) {
  if (!IsPlainFileName(name)) Refuse(what, name);
}

void CheckContentPath(std::string_view path, std::string_view what) {
  if (path.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) {
    Refuse(what, path);
  }
  // Depth counts the folders entered so far and may not drop below zero at any point: "a/../b"
  // goes 1, 0, 1 and passes, while "a/../../b" reaches -1 and is refused, although it goes down
  // again afterwards.
  int depth = 0;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view piece = path.substr(start, end - start);
    if (piece == "..") {
      if (--depth < 0) Refuse(what, path);
    } else if (!piece.empty() && piece != ".") {
      ++depth;
    }
    start = end + 1;
  }
}

std::string DownloadFolderOf(const std::string& storybook) {
  CheckContentName(storybook, "the storybook");
  return AppWide<Phone>().persistentDataPath.string() + "/Download/" + storybook + "/Asset/";
}

std::string IncomingFolderOf(const std::string& downloadFolder) {
  return downloadFolder + ".incoming/";
}

void MoveFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  if (error) {
    throw IoError(
        Format("Cannot move '{0}' to '{1}': {2}.", from.string(), to.string(), error.message()));
  }
}

std::string TablePrefixOf(const std::string& version, const std::string& storybook) {
  CheckContentName(storybook, "the storybook");
  return version + "/" + storybook + "/Table/";
}

void CreateFolder(const std::filesystem::path& folder) {
  std::error_code error;
  // The return value is ignored because it is also false when the folder already exists; the
  // directory test below settles the outcome.
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder)) {
    throw IoError(Format("Cannot create the folder '{0}': {1}.", folder.string(),
                         error ? error.message() : "a file is in the way"));
  }
}

Task<bool> IsCurrent(std::filesystem::path file, std::string hash) {
  // The lambda owns both values, since it may run after this function has returned. A missing file
  // answers false without a digest being taken.
  return RunOnWorker([file = std::move(file), hash = std::move(hash)] {
    return std::filesystem::is_regular_file(file) &&
           MD5Calculator::CalculateMd5ForFile(file) == hash;
  });
}

}  // namespace miravo
