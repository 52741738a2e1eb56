#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/json/Json.h"

namespace miravo {

struct VantorCollectibleMetadata {
  std::optional<std::string> storybook;

  MIRAVO_FIELDS(storybook)
};

/// A collectible that the host knows. Its dates are carried as the host gives them; the host
/// alone decides what they mean.
struct VantorCollectibleModel {
  std::optional<std::string> name;
  std::optional<std::string> type;
  std::optional<std::string> displayStartDateTime;
  std::optional<std::string> displayEndDateTime;
  std::optional<std::string> collectStartDateTime;
  std::optional<std::string> collectEndDateTime;
  std::optional<VantorCollectibleMetadata> metadata;

  MIRAVO_FIELDS(name, type, displayStartDateTime, displayEndDateTime, collectStartDateTime,
                collectEndDateTime, metadata)

  /// "name: N, type: T", for logs.
  std::string ToString() const;
};

/// The host's collectible configuration: every collectible that the visitor can earn.
struct VantorCollectibleConfig {
  std::optional<std::vector<VantorCollectibleModel>> collectibles;

  MIRAVO_FIELDS(collectibles)

  /// "VantorCollectibleConfig: MODEL; MODEL", for logs.
  std::string ToString() const;
};

}  // namespace miravo
