/*
 * Reads the flag list in a detached task and answers lookups from the copy kept here. Until that
 * task ends, and again after disposal, a lookup returns false without a warning.
 */
#include "gameplay/flags/FeatureFlagService.h"

#include <algorithm>

#include "platform/core/base/Strings.h"

namespace miravo {

FeatureFlagService::FeatureFlagService(Ref<IConfigLoader> configLoader)
    : _configLoader(std::move(configLoader)) {}

void FeatureFlagService::Initialize() { Load().Forget(); }

void FeatureFlagService::Dispose() {
  _featureFlags.reset();
  _isLoaded = false;
}

Task<> FeatureFlagService::Load() {
  const Ref<AppGeneralSettingModel> settings =
      co_await _configLoader->GetAsync<AppGeneralSettingModel>(false);
  // Both members are set only after the await, so a read that throws leaves the list empty and the
  // service not loaded.
  _featureFlags = settings->FeatureFlags;
  _isLoaded = true;
}

bool FeatureFlagService::IsFeatureEnabled(std::string_view featureName) const {
  if (!_featureFlags) return false;
  const auto flag = std::ranges::find_if(*_featureFlags, [&](const FeatureFlagItemModel& item) {
    // An entry without an id can't match and is passed over.
    return item.Id && EqualsIgnoreCase(*item.Id, featureName);
  });
  if (flag == _featureFlags->end()) {
    Log::Warning("Feature flag '" + std::string(featureName) + "' not found.");
    return false;
  }
  return flag->Enabled;
}

}  // namespace miravo
