#pragma once

#include <map>

#include "content/bundles/IAssetBundleManager.h"
#include "content/bundles/IAssetLoader.h"
#include "platform/inject/Service.h"

namespace miravo {

/// Loads assets from the downloaded bundles, each once, and keeps them until `CleanAssetCache`.
/// Loads of one path that overlap share one load; a load that failed is tried afresh next time.
class AssetBundleAssetLoader : public Service<IAssetLoader> {
 public:
  explicit AssetBundleAssetLoader(Ref<IAssetBundleManager> assetBundleManager)
      : _assetBundleManager(std::move(assetBundleManager)) {}

  using IAssetLoader::LoadAsset;
  Task<Ref<Asset>> LoadAsset(const AssetType* type, std::string path) override;
  Task<Ref<Template>> LoadGameObject(std::string path) override;
  void CleanAssetCache() override { _assetCache.clear(); }

 private:
  Task<Ref<Asset>> LoadAssetFromAssetBundle(const AssetType* type, std::string path);
  Task<Ref<Asset>> LoadAssetFromBundleCore(const AssetType* type, std::string assetName,
                                           std::string path);

  Ref<IAssetBundleManager> _assetBundleManager;
  /// By the asset's name in its bundle, not by its path.
  std::map<std::string, Ref<Asset>> _assetCache;
  std::map<std::string, Task<Ref<Asset>>> _loadingAsset;
};

}  // namespace miravo
