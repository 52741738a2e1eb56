#pragma once

#include "content/bundles/IAssetLoader.h"
#include "platform/inject/Service.h"

namespace miravo {

/// Reads assets straight from the project's files, in the editor only: the app's data folder is
/// then the project's asset folder, and asset paths start at the project's folder.
class EditorAssetLoader : public Service<IAssetLoader> {
 public:
  EditorAssetLoader() = default;

  using IAssetLoader::LoadAsset;
  /// Throws `NotSupportedError` outside the editor.
  Task<Ref<Asset>> LoadAsset(const AssetType* type, std::string path) override;
  Task<Ref<Template>> LoadGameObject(std::string path) override;
  void CleanAssetCache() override {}

 private:
  Ref<AssetLibrary> _project;
};

}  // namespace miravo
