#include "content/bundles/AssetBundleAssetLoader.h"

#include "platform/core/base/Log.h"

namespace miravo {

Task<Ref<Asset>> AssetBundleAssetLoader::LoadAsset(const AssetType* type, std::string path) {
  if (path.empty()) return TaskOf(Ref<Asset>());
  return LoadAssetFromAssetBundle(type, std::move(path));
}

Task<Ref<Template>> AssetBundleAssetLoader::LoadGameObject(std::string path) {
  // No test for an empty path here: that asks the index, and logs that it names no asset.
  co_return (co_await LoadAssetFromAssetBundle(&kAssetType<Template>, std::move(path)))
      .As<Template>();
}

Task<Ref<Asset>> AssetBundleAssetLoader::LoadAssetFromAssetBundle(const AssetType* type,
                                                                  std::string path) {
  const std::string assetName = _assetBundleManager->GetAssetName(path).value_or("");
  if (assetName.empty()) {
    Log::Error("Asset name is null or empty for path: " + path);
    co_return nullptr;
  }
  if (const auto cached = _assetCache.find(assetName); cached != _assetCache.end()) {
    co_return cached->second;
  }

  auto loading = _loadingAsset.find(path);
  if (loading == _loadingAsset.end()) {
    loading = _loadingAsset.emplace(path, LoadAssetFromBundleCore(type, assetName, path)).first;
  }
  const Task<Ref<Asset>> load = loading->second;
  // Whether it succeeds or fails, the next load of the path after this one starts afresh.
  const Finally forget([this, path, state = load.GetState()] {
    const auto current = _loadingAsset.find(path);
    if (current != _loadingAsset.end() && current->second.GetState() == state) {
      _loadingAsset.erase(current);
    }
  });
  co_return co_await load;
}

Task<Ref<Asset>> AssetBundleAssetLoader::LoadAssetFromBundleCore(const AssetType* type,
                                                                 std::string assetName,
                                                                 std::string path) {
  const Ref<BundleAssets> bundle = co_await _assetBundleManager->LoadAssetBundleCache(path);
  if (!bundle) throw InvalidDataError("The bundle that holds '" + path + "' could not be loaded.");
  Ref<Asset> asset = bundle->Find(*type, assetName);
  // Two paths may name one asset; whichever load ends last leaves the same asset in the cache.
  _assetCache.insert_or_assign(assetName, asset);
  co_return asset;
}

}  // namespace miravo
