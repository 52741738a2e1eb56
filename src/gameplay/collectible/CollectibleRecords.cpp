/*
 * Renders the collectible records as readable text for the logs.
 */
#include "gameplay/collectible/CollectiblesDTO.h"
#include "gameplay/collectible/VantorCollectibleConfig.h"

namespace miravo {
namespace {

// A missing list gives an empty text. An empty `joined` marks the first item, which holds because
// the items print fixed labels and so are never empty themselves.
template <class Item>
std::string JoinTexts(const std::optional<std::vector<Item>>& items, std::string_view separator) {
  std::string joined;
  if (!items) return joined;
  for (const Item& item : *items) {
    if (!joined.empty()) joined += separator;
    joined += item.ToString();
  }
  return joined;
}

}  // namespace

std::string CollectibleItemDTO::ToString() const {
  return "{name: " + name.value_or("") + ", type: " + type.value_or("") + "}";
}

std::string CollectiblesDTO::ToString() const {
  // A missing list prints as [null], an empty one as [].
  return "{collectibles: [" + (collectibles ? JoinTexts(collectibles, ", ") : "null") + "]}";
}

std::string VantorCollectibleModel::ToString() const {
  return "name: " + name.value_or("") + ", type: " + type.value_or("");
}

std::string VantorCollectibleConfig::ToString() const {
  return "VantorCollectibleConfig: " + JoinTexts(collectibles, "; ");
}

}  // namespace miravo
