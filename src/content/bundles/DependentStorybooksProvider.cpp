/*
 * Builds the list from the storybook's config: dependencies in their given order, then its own
 * world name.
 */
#include "content/bundles/DependentStorybooksProvider.h"

#include <algorithm>

namespace miravo {

std::vector<std::string> DependentStorybooksProvider::GetDependentStorybooks() const {
  std::vector<std::string> storybooks;
  const Ref<DependenciesSetting>& dependencies = _storyBookConfig->Dependencies();
  if (dependencies && dependencies->AssetBundles) {
    for (const std::string& name : *dependencies->AssetBundles) {
      if (std::ranges::find(storybooks, name) == storybooks.end()) storybooks.push_back(name);
    }
  }
  // Added without the repeat test: dependencies A, B, A and world name B give A, B, B.
  storybooks.push_back(_storyBookConfig->ArWorldName().value_or(""));
  return storybooks;
}

}  // namespace miravo
