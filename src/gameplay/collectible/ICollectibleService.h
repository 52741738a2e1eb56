#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/config/CollectibleSettingConfig.h"

namespace miravo {

/// A collectible of the running storybook as the visitor holds it. Only `Name` and `IsCollected`
/// are kept here; the configured `CollectibleItemModel` carries what is shown.
struct CollectibleItem {
  std::string Name;
  std::string LocalizedName;
  std::string ImagePath;
  bool IsCollected = false;
};

/// The visitor's collectibles in the running storybook, kept from the host's answers: a collectible
/// that turns collected is announced with the toast "COLLECTED_TOAST", and the last one also with
/// the completion page. A singleton of the storybook scene.
class ICollectibleService {
 public:
  virtual ~ICollectibleService() = default;

  /// The name of the collectible whose toast was asked for last. Each toast is also shown with
  /// the name of its own collectible as its user data, which is what it announces.
  virtual const std::string& ToastCollectionId() const = 0;

  /// Starts loading the host's collectible configuration; returns at once.
  virtual void LoadCollectibleConfig() = 0;

  /// The first configured collectible of that name or lens, ignoring case; none while the
  /// storybook's collectibles are unknown.
  virtual std::optional<CollectibleItemModel> GetCollectibleItemByName(
      std::string_view name) const = 0;
  virtual std::optional<CollectibleItemModel> GetCollectibleItemByFilterId(
      std::string_view filterId) const = 0;

  /// The visitor's collectibles, one for each that the host knows, once the first answer after
  /// the host's configuration has come; empty before. The same list on every call, only ever
  /// appended to.
  virtual const std::vector<CollectibleItem>& GetCollectibles() const = 0;
};

}  // namespace miravo
