#pragma once

#include <string>
#include <string_view>

#include "gameplay/collectible/ICollectibleNativeService.h"
#include "hostbridge/api/NativeHttpAPI.h"
#include "platform/core/tasks/Callback.h"
#include "platform/inject/Service.h"

namespace miravo {

class AppLifeCycleManager;
class IConfigLoader;
class IFeatureFlagService;
class ILogInNativeService;
class INativeApiManager;
class IUIManager;

/// The collectible calls through the host, bound under its interface and itself in the storybook
/// scene. A failed call shows the error panel from the error-message mapping: a retry of the last
/// call for 400 and 500, the host's login for 401 and 403, and for a status that the mapping does
/// not list under the call's endpoint the unexpected-error panel; each of them with the way out
/// to the host app. The outcome is raised in any case, with none for a failure.
class CollectibleNativeService : public Service<ICollectibleNativeService> {
 public:
  /// The endpoints of the calls in the error-message mapping.
  static constexpr std::string_view GetCollectiblesKey = "GetCollectible";
  static constexpr std::string_view PostCollectiblesKey = "PostCollectible";
  static constexpr std::string_view LoadingPageKey = "COLLECTIBLE_LOADING_PAGE";
  static constexpr std::string_view CollectionUrl = "/collectible/svc/collection/";
  static constexpr std::string_view PostUrl = "/uds/svc/collectibles/";

  CollectibleNativeService(Ref<INativeApiManager> nativeApiManager,
                           Ref<IFeatureFlagService> featureFlagService,
                           Ref<IConfigLoader> configLoader, Ref<IUIManager> uiManager,
                           Ref<ILogInNativeService> logInNativeService,
                           Ref<AppLifeCycleManager> appLifeCycleManager);

  Event<const std::optional<CollectiblesDTO>&>& OnSetCollectiblesResponse() override {
    return _onSetCollectiblesResponse;
  }
  Event<const std::optional<CollectiblesDTO>&>& OnUpdateCollectibleResponse() override {
    return _onUpdateCollectibleResponse;
  }
  const std::string& OnProgressCollectibleId() const override { return _onProgressCollectibleId; }

  Task<std::string> LoadCollectibleConfig() override;
  Task<> GetCollectiblesRequest() override;
  Task<> PostCollectiblesRequest(std::string collectibleName, std::string type) override;

 private:
  using Response = NativeHttpAPIResponse<std::optional<CollectiblesDTO>>;

  bool IsAvailable() const;
  Task<> ClosePageAfter(Task<> shown);
  Task<> HandleError(Response response, std::string endpoint, bool showCloseButton);
  void RetryLastRequest();
  void AskWhetherToLeave();

  Ref<INativeApiManager> _nativeApiManager;
  Ref<IFeatureFlagService> _featureFlagService;
  Ref<IConfigLoader> _configLoader;
  Ref<IUIManager> _uiManager;
  Ref<ILogInNativeService> _logInNativeService;
  Ref<AppLifeCycleManager> _appLifeCycleManager;

  Event<const std::optional<CollectiblesDTO>&> _onSetCollectiblesResponse;
  Event<const std::optional<CollectiblesDTO>&> _onUpdateCollectibleResponse;
  std::string _onProgressCollectibleId;
  /// What a retry repeats: the most recent fetch or post.
  Callback<void()> _lastRequest;
};

}  // namespace miravo
