/*
 * Plain records for the collectibles a storybook offers, their texts and pictures, and the rewards
 * they earn. Each field list names the members that are read from JSON, so a new member has to be
 * added there too, and renaming one changes its key. All values are optional, and a reader has to
 * test each before use.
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
  // None when the key is absent; an empty list in the file gives an empty vector instead.
  std::optional<std::vector<CollectibleItemModel>> Collectibles;

  MIRAVO_FIELDS(Collectibles)
};

/// The texts and pictures of a collectible, held and not yet held.
struct CollectibleAssetModel {
  // Neither its presence nor its uniqueness is checked here.
  std::optional<std::string> Id;
  std::optional<std::string> NameTextKey;
  std::optional<std::string> DescriptionTextKey;
  std::optional<std::string> InactiveIconPath;
  std::optional<std::string> ActiveIconPath;
  std::optional<std::string> InactiveImagePath;
  std::optional<std::string> ActiveImagePath;

  MIRAVO_FIELDS(Id, NameTextKey, DescriptionTextKey, InactiveIconPath, ActiveIconPath,
                InactiveImagePath, ActiveImagePath)
};

// The list sits under its own key, so the JSON is an object such as {"CollectibleAssets": []} and
// not a bare array.
struct CollectibleAssetsDataModel {
  std::optional<std::vector<CollectibleAssetModel>> CollectibleAssets;

  MIRAVO_FIELDS(CollectibleAssets)
};

/// A reward that collecting earns: its texts, its thumbnail before and after, and the reward.
struct CollectibleRewardModel {
  std::optional<std::string> Id;
  std::optional<std::string> TitleTextKey;
  std::optional<std::string> NameTextKey;
  std::optional<std::string> DescriptionTextKey;
  std::optional<std::string> LockedThumbnailPath;
  std::optional<std::string> UnlockedThumbnailPath;
  std::optional<std::string> RewardPath;

  MIRAVO_FIELDS(Id, TitleTextKey, NameTextKey, DescriptionTextKey, LockedThumbnailPath,
                UnlockedThumbnailPath, RewardPath)
};

struct CollectibleRewardsDataModel {
  std::optional<std::vector<CollectibleRewardModel>> CollectibleRewards;

  MIRAVO_FIELDS(CollectibleRewards)
};

}  // namespace miravo
