/*
 * Plain JSON-mapped data for the collectibles that a storybook configures; each field is optional,
 * so readers have to allow for an absent list as well as absent names, ids and paths.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/json/Json.h"

namespace miravo {

struct CollectibleItemModel {
  std::optional<std::string> Name;
  std::optional<std::string> FilterId;
  std::optional<std::string> LocalizedName;
  std::optional<std::string> ImagePath;

  MIRAVO_FIELDS(Name, FilterId, LocalizedName, ImagePath)
};

/// The collectibles that a storybook offers.
struct CollectibleSettingConfig {
  std::optional<std::vector<CollectibleItemModel>> Collectibles;

  MIRAVO_FIELDS(Collectibles)
};

}  // namespace miravo
