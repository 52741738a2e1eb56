#pragma once

#include <optional>

#include "ar/area/IAreaTargetDataProvider.h"
#include "platform/inject/Service.h"

namespace miravo {

class Container;
class IConfigLoader;
class IPorta;
class LensViewFilterProvider;

/// The area editions' settings, read once per storybook scene: which area target is the default
/// now, which is the day or the night model, which of an area's filters hold now and which is
/// selected first. A single instance of the storybook scene.
class AreaTargetDataProvider : public Service<IAreaTargetDataProvider> {
 public:
  AreaTargetDataProvider(Ref<IConfigLoader> configLoader,
                         Ref<LensViewFilterProvider> filterProvider, Ref<Container> diContainer,
                         Ref<IPorta> porta);

  Task<> LoadModel() override;
  Task<AreaFilters> GetValidSupportedArFilters(Ref<AreaTargetModel> model) override;
  Task<std::string> GetDefaultSelectedArFilterId(Ref<AreaTargetModel> model) override;
  /// The first area target, in file order, whose conditions hold; none when none does.
  Task<std::optional<AreaTargetResult>> GetDefaultAreaTarget();
  /// The first area target whose day-or-night condition asks for day (or for night), whether or
  /// not it holds now; none when none does.
  Task<std::optional<AreaTargetResult>> GetAreaTargetData(bool isDayModel);

  // The rest is the implementation's.

 private:
  /// The loaded settings' model of that area target, sharing their lifetime.
  Ref<AreaTargetModel> ModelOf(const std::string& id) const;

  Ref<IConfigLoader> _configLoader;
  Ref<LensViewFilterProvider> _filterProvider;
  Ref<Container> _diContainer;
  Ref<IPorta> _porta;
  /// None until loaded.
  Ref<RududAvurSettingDataRepositoryModel> _settingData;
};

}  // namespace miravo
