/*
 * Serves files from a folder on disk and keeps the application-wide library of built-in resources.
 * Both file methods normalise the path, refuse one that starts above the folder and join the rest
 * to it. SetResources has to run before Resources, which dereferences the stored library;
 * FindResources suits callers that may come earlier.
 */
#include "platform/scene/assets/FolderAssets.h"

#include <algorithm>
#include <fstream>

namespace miravo {
namespace {

struct BuiltInResources {
  Ref<AssetLibrary> library;
};

}  // namespace

std::optional<std::string> FolderAssets::ReadFile(const std::string& path) {
  const auto relative = std::filesystem::path(path).lexically_normal();
  // Inner steps have cancelled by now: "a/../b" has become "b" and passes, while "a/../../b" has
  // become "../b" and is refused.
  if (relative.empty() || relative.is_absolute() || *relative.begin() == ".." ||
      path.find('\0') != std::string::npos) {
    return std::nullopt;
  }

  const auto fullPath = _folder / relative;
  std::error_code isNoFile;
  const auto size = std::filesystem::file_size(fullPath, isNoFile);
  if (isNoFile) return std::nullopt;

  std::string bytes(size, '\0');
  // An empty file gives an empty string, not nullopt. A file with a size that cannot be read in
  // full throws.
  if (!std::ifstream(fullPath, std::ios::binary).read(bytes.data(), std::ssize(bytes))) {
    throw IoError(Format("Cannot read '{0}'.", fullPath.string()));
  }
  return bytes;
}

std::vector<std::string> FolderAssets::ListFiles(const std::string& folder) {
  const auto relative = std::filesystem::path(folder).lexically_normal();
  if (relative.is_absolute() || (!relative.empty() && *relative.begin() == "..")) return {};
  std::vector<std::string> paths;
  std::error_code failed;
  std::filesystem::recursive_directory_iterator walk(_folder / relative, failed);
  for (const std::filesystem::recursive_directory_iterator end; !failed && walk != end;
       walk.increment(failed)) {
    if (walk->is_regular_file(failed) && !walk->is_symlink(failed)) {
      // Relative to the root folder, not to the one asked for, so that ReadFile accepts the
      // result.
      paths.push_back(walk->path().lexically_relative(_folder).generic_string());
    }
  }
  std::ranges::sort(paths);
  return paths;
}

void SetResources(Ref<AssetLibrary> library) {
  AppWide<BuiltInResources>().library = std::move(library);
}

AssetLibrary& Resources() { return *AppWide<BuiltInResources>().library; }

AssetLibrary* FindResources() {
  auto* const resources = FindAppWide<BuiltInResources>();
  return resources ? resources->library.Get() : nullptr;
}

}  // namespace miravo
