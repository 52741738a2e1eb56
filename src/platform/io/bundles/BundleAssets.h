#pragma once

#include <optional>
#include <vector>

#include "platform/io/bundles/Bundle.h"
#include "platform/scene/assets/AssetLibrary.h"

namespace miravo {

/// The assets of one bundle, each found by its entry's name. Main thread only, like every library.
class BundleAssets : public AssetLibrary {
 public:
  explicit BundleAssets(BundleReader bundle);

  /// Throws `InvalidOperationError` once the bundle is unloaded.
  const BundleReader& Bundle() const;
  bool IsUnloaded() const { return !_bundle; }

  /// None once the bundle is unloaded.
  std::optional<std::string> ReadFile(const std::string& path) override {
    return _bundle ? _bundle->Read(path) : std::nullopt;
  }

  /// Closes the archive: nothing more is read from it. With `unloadAllLoadedObjects` it also lets
  /// go of the assets it loaded; those still in use elsewhere stay for as long as they are.
  void Unload(bool unloadAllLoadedObjects);
  /// Unloads every bundle of the application that is still open, whoever holds it.
  static void UnloadAllAssetBundles(bool unloadAllLoadedObjects);

 private:
  std::optional<BundleReader> _bundle;
};

}  // namespace miravo
