#pragma once

#include <filesystem>

#include "platform/core/loop/AppWide.h"
#include "platform/scene/assets/AssetLibrary.h"

namespace miravo {

/// The files below a folder. A path that would leave the folder names no file.
class FolderAssets : public AssetLibrary {
 public:
  explicit FolderAssets(std::filesystem::path folder) : _folder(std::move(folder)) {}

  std::optional<std::string> ReadFile(const std::string& path) override;
  /// Follows no link out of the folder.
  std::vector<std::string> ListFiles(const std::string& folder) override;

 private:
  std::filesystem::path _folder;
};

/// Whoever creates the application says where the resources that ship inside the app are.
void SetResources(Ref<AssetLibrary> library);
AssetLibrary& Resources();
/// None until they are set.
AssetLibrary* FindResources();

}  // namespace miravo
