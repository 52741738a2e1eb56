#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/json/Json.h"

namespace miravo {

/// One collectible as the host's user-data service knows it.
struct CollectibleItemDTO {
  std::optional<std::string> name;
  /// Such as "badge".
  std::optional<std::string> type;

  MIRAVO_FIELDS(name, type)

  /// "{name: N, type: T}", for logs.
  std::string ToString() const;
};

/// The visitor's collectibles, as they travel to and from the host: the body of a post and the
/// answer to both a fetch and a post.
struct CollectiblesDTO {
  std::optional<std::vector<CollectibleItemDTO>> collectibles;

  MIRAVO_FIELDS(collectibles)

  /// "{collectibles: [ITEM, ITEM]}", or "{collectibles: [null]}" without a list, for logs.
  std::string ToString() const;
};

}  // namespace miravo
