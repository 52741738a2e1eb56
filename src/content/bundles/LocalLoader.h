#pragma once

#include <string>

namespace miravo {

class IStoryBookConfig;

/// Where bundles built on this machine are: beside the app's data folder.
class LocalLoader {
 public:
  /// The data folder + "/../AssetBundleBuilds/" + the storybook's world name + "/".
  static std::string GetLocalPath(const IStoryBookConfig& storyBookConfig);
};

}  // namespace miravo
