#pragma once

#include <map>

#include "content/bundles/AssetBundleConfig.h"
#include "content/bundles/IAssetBundleManager.h"
#include "content/bundles/IDependentStorybooksProvider.h"
#include "platform/inject/Service.h"

namespace miravo {

/// Bound as a single instance under its interfaces and its own type. Main thread only. Bundles
/// open on a worker; loads of one file that overlap share one opening.
class AssetBundleManager : public Service<IAssetBundleManager, IDisposable> {
 public:
  static constexpr std::string_view AssetBundleConfigName = AssetBundleConfig::kName;

  explicit AssetBundleManager(Ref<IDependentStorybooksProvider> storybookProvider)
      : _storybookProvider(std::move(storybookProvider)) {}

  /// The persistent data path + "/Download/" + the storybook + "/Asset/". Throws
  /// `KeyOutsideRootError` for a name that would lead outside the download folder.
  static std::string GetAssetBundleLoadPath(const std::string& id);

  void LoadAssetBundleInfos() override;
  Task<Ref<BundleAssets>> LoadAssetBundleCache(std::string path) override;
  std::optional<std::string> GetAssetName(const std::string& path) const override;
  void UnloadAllLoadedAssetBundle() override;
  void Dispose() override { UnloadAllLoadedAssetBundle(); }

 private:
  /// The dependent storybooks, each once: one that names itself has one folder and one index.
  std::vector<std::string> Storybooks() const;
  Task<Ref<BundleAssets>> LoadAssetBundleByName(std::string name);
  Task<Ref<BundleAssets>> OpenBundle(std::string file);

  Ref<IDependentStorybooksProvider> _storybookProvider;
  std::map<uint32_t, ABBase> _assetBundleInfos;
  std::map<std::string, Ref<BundleAssets>> _storybookAbMap;
  /// Empty for a file that did not open as a bundle.
  std::map<std::string, Ref<BundleAssets>> _pathAbMap;
  std::map<std::string, Task<Ref<BundleAssets>>> _loadingAbs;
  /// Counts the unloads, so that an opening that outlives one is not kept.
  int _unloads = 0;
};

}  // namespace miravo
