#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gameplay/collectible/ICollectibleService.h"
#include "gameplay/collectible/VantorCollectibleConfig.h"
#include "platform/inject/Service.h"

namespace miravo {

class ICollectibleNativeService;
class IConfigLoader;
class IFeatureFlagService;
class IToastManager;
class IUIManager;
struct CollectiblesDTO;

/// Keeps the visitor's collectibles from the host's answers to fetches and posts, once the host's
/// collectible configuration is there: the first answer fills the cache quietly, with one item for
/// each collectible that the host knows; each later one that turns an item collected shows its
/// toast, and the one that turns the last item collected the completion page after it. Answers
/// that come before the host's configuration are ignored. Bound under its interfaces and itself
/// in the storybook scene.
class CollectibleService : public Service<ICollectibleService, IInitializable, IDisposable> {
 public:
  static constexpr std::string_view CompletePageKey = "COLLECTIBLE_COMPLETE_PAGE";

  CollectibleService(Ref<ICollectibleNativeService> collectibleNativeService,
                     Ref<IFeatureFlagService> featureFlagService, Ref<IConfigLoader> configLoader,
                     Ref<IToastManager> toastManager, Ref<IUIManager> uiManager);

  const std::string& ToastCollectionId() const override { return _toastCollectionId; }
  void LoadCollectibleConfig() override;
  std::optional<CollectibleItemModel> GetCollectibleItemByName(
      std::string_view name) const override;
  std::optional<CollectibleItemModel> GetCollectibleItemByFilterId(
      std::string_view filterId) const override;
  const std::vector<CollectibleItem>& GetCollectibles() const override { return _cache; }

  void Initialize() override;
  void Dispose() override;

 private:
  Task<> SetUp();
  Task<> LoadHostConfig();
  void UpdateResponseToCache(const std::optional<CollectiblesDTO>& response);
  /// Shows the toast of the collectible; done once it is gone.
  Task<> ShowToast(std::string name);
  Task<> AnnounceCompletion(std::string lastName);
  std::optional<CollectibleItemModel> FindConfigured(
      std::string_view value, std::optional<std::string> CollectibleItemModel::* field) const;

  Ref<ICollectibleNativeService> _collectibleNativeService;
  Ref<IFeatureFlagService> _featureFlagService;
  Ref<IConfigLoader> _configLoader;
  Ref<IToastManager> _toastManager;
  Ref<IUIManager> _uiManager;

  std::vector<CollectibleItem> _cache;
  Ref<CollectibleSettingConfig> _settingConfig;
  std::optional<VantorCollectibleConfig> _hostConfig;
  std::string _toastCollectionId;
};

}  // namespace miravo
