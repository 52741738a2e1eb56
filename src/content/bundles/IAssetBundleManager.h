#pragma once

namespace miravo {

class IAssetBundleManager {
 public:
  virtual ~IAssetBundleManager() = default;
  /// Loads the index bundle of every dependent storybook from its download folder.
  virtual void LoadAssetBundleInfos() = 0;
};

}  // namespace miravo
