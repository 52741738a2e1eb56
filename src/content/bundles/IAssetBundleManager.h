#pragma once

#include <optional>
#include <string>

#include "platform/core/tasks/Task.h"
#include "platform/io/bundles/BundleAssets.h"

namespace miravo {

/// The storybook's downloaded bundles: which bundle holds a path, and that bundle loaded.
class IAssetBundleManager {
 public:
  virtual ~IAssetBundleManager() = default;

  /// Reads the index of every storybook that the current one depends on, from its download
  /// folder. Throws `FileNotFoundError` when one is missing or does not load, `NrbfError` when one
  /// cannot be read, `InvalidDataError` when two entries share a checksum.
  virtual void LoadAssetBundleInfos() = 0;
  /// The loaded bundle that holds the path, once the bundles it depends on are loaded too; empty
  /// when no index lists the path, or the bundle's file is no bundle. Throws `FileNotFoundError`
  /// when no folder holds the file, `KeyOutsideRootError` when its name would leave the folder.
  virtual Task<Ref<BundleAssets>> LoadAssetBundleCache(std::string path) = 0;
  /// The asset's name inside its bundle; none when no index lists the path.
  virtual std::optional<std::string> GetAssetName(const std::string& path) const = 0;
  /// Lets go of every loaded bundle. The indexes stay, so bundles load again on demand.
  virtual void UnloadAllLoadedAssetBundle() = 0;
};

}  // namespace miravo
