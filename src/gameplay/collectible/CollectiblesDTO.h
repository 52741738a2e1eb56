#pragma once

#include <string>
#include <vector>

#include "platform/core/json/Json.h"

namespace miravo {

/// One collectible as the host's user-data service knows it.
struct CollectibleItemDTO {
  std::string name;
  /// Such as "badge".
  std::string type;

  MIRAVO_FIELDS(name, type)
};

/// The visitor's collectibles, as they travel to and from the host.
struct CollectiblesDTO {
  std::vector<CollectibleItemDTO> collectibles;

  MIRAVO_FIELDS(collectibles)
};

}  // namespace miravo
