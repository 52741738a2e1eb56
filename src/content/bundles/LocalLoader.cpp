/*
 * Builds the folder path as plain text, leaving ".." unresolved; without a world name it ends in
 * two slashes.
 */
#include "content/bundles/LocalLoader.h"

#include "content/config/StoryBookConfig.h"
#include "platform/core/loop/AppWide.h"
#include "platform/device/Phone.h"

namespace miravo {

std::string LocalLoader::GetLocalPath(const IStoryBookConfig& storyBookConfig) {
  return AppWide<Phone>().dataPath.string() + "/../AssetBundleBuilds/" +
         storyBookConfig.ArWorldName().value_or("") + "/";
}

}  // namespace miravo
