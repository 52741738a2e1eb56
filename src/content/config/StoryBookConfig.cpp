#include "content/config/StoryBookConfig.h"

namespace miravo {

std::string UiModel::GetPath(std::string_view type) const {
  if (!PrefabMapping) return {};
  const auto entry = PrefabMapping->find(type);
  return entry == PrefabMapping->end() ? std::string() : entry->second;
}

}  // namespace miravo
