#pragma once

#include <string_view>

namespace miravo {

/// The ids of the optional features that the storybook's general settings switch.
struct FeatureFlagIds {
  static constexpr std::string_view Collectible = "Collectible";
};

/// Answers from the "FeatureFlags" list of the storybook's general settings, which it reads once
/// when the storybook's scene starts.
class IFeatureFlagService {
 public:
  virtual ~IFeatureFlagService() = default;

  /// True once the general settings have been read, also when they list no flags.
  virtual bool IsLoaded() const = 0;

  /// The first listed flag whose id matches, ignoring case. False while nothing is loaded; a
  /// feature that the list lacks is false, with a warning.
  virtual bool IsFeatureEnabled(std::string_view featureName) const = 0;
};

}  // namespace miravo
