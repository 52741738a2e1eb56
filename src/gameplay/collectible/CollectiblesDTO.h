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

/// A collectible of the visitor's collection with its dates, in the form in which the host's
/// user-data service keeps it.
struct GetUserCollectableResponseData {
  std::optional<std::string> collectableId;
  std::optional<std::string> createdDateTime;
  std::optional<std::string> updatedDateTime;

  MIRAVO_FIELDS(collectableId, createdDateTime, updatedDateTime)
};

/// What the host's user-data service says of an added collectible.
struct AddCollectableResponseData {
  std::optional<std::string> status;

  MIRAVO_FIELDS(status)
};

}  // namespace miravo
