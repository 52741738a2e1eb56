#pragma once

#include <optional>
#include <vector>

#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "gameplay/flags/IFeatureFlagService.h"
#include "platform/inject/Service.h"

namespace miravo {

/// Starts reading the general settings when the scene's services initialise, and forgets them when
/// they are disposed. A failed read is logged, and every feature then stays off.
class FeatureFlagService : public Service<IFeatureFlagService, IInitializable, IDisposable> {
 public:
  explicit FeatureFlagService(Ref<IConfigLoader> configLoader);

  bool IsLoaded() const override { return _isLoaded; }
  bool IsFeatureEnabled(std::string_view featureName) const override;

  void Initialize() override;
  void Dispose() override;

 private:
  Task<> Load();

  Ref<IConfigLoader> _configLoader;
  std::optional<std::vector<FeatureFlagItemModel>> _featureFlags;
  bool _isLoaded = false;
};

}  // namespace miravo
