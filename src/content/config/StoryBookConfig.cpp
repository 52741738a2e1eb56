/*
 * Looks up template paths by key and turns a storybook's world name into a checked folder name, an
 * absent name being checked as an empty one.
 */
#include "content/config/StoryBookConfig.h"

#include "platform/io/files/KeyPath.h"

namespace miravo {

std::string UiModel::GetPath(std::string_view type) const {
  if (!PrefabMapping) return {};
  const auto entry = PrefabMapping->find(type);
  return entry == PrefabMapping->end() ? std::string() : entry->second;
}

std::string_view WorldFolderOf(const IStoryBookConfig& config) {
  return PlainName(config.ArWorldName() ? std::string_view(*config.ArWorldName()) : "",
                   "world name");
}

}  // namespace miravo
