/*
 * Answers questions about the area-target settings, which are loaded on first use and then kept.
 * The public queries await `LoadModel` before they touch the settings, so callers need not load
 * them first. Area targets are found by walking the settings in order until one fits; filters are
 * found by matching an area's list against those that hold now.
 */
#include "ar/area/AreaTargetDataProvider.h"

#include <utility>

#include "content/config/IConfigLoader.h"
#include "gameplay/porta/WeatherConditions.h"
#include "platform/inject/Container.h"

namespace miravo {

AreaTargetDataProvider::AreaTargetDataProvider(Ref<IConfigLoader> configLoader,
                                               Ref<LensViewFilterProvider> filterProvider,
                                               Ref<Container> diContainer, Ref<IPorta> porta)
    : _configLoader(std::move(configLoader)),
      _filterProvider(std::move(filterProvider)),
      _diContainer(std::move(diContainer)),
      _porta(std::move(porta)) {}

// The reference points into the settings and keeps them alive. The id has to be a key of
// `AreaTargets`; the callers take it from their walk over that map.
Ref<AreaTargetModel> AreaTargetDataProvider::ModelOf(const std::string& id) const {
  return {&(*_settingData->AreaTargets)[id], _settingData.GetLifetime()};
}

Task<> AreaTargetDataProvider::LoadModel() {
  if (_settingData) co_return;
  _settingData = co_await _configLoader->GetAsync<RududAvurSettingDataRepositoryModel>(false);
}

Task<std::optional<AreaTargetResult>> AreaTargetDataProvider::GetDefaultAreaTarget() {
  co_await LoadModel();
  if (!_settingData->AreaTargets) co_return std::nullopt;
  // The settings are never changed once loaded, so the walk may wait between entries.
  for (const auto& [id, model] : *_settingData->AreaTargets) {
    const Ref<AreaTargetModel> shared = ModelOf(id);
    if (co_await _porta->IsValid(_diContainer, shared)) co_return AreaTargetResult{id, shared};
  }
  co_return std::nullopt;
}

Task<std::optional<AreaTargetResult>> AreaTargetDataProvider::GetAreaTargetData(bool isDayModel) {
  co_await LoadModel();
  if (!_settingData->AreaTargets) co_return std::nullopt;
  for (const auto& [id, model] : *_settingData->AreaTargets) {
    const Ref<AreaTargetModel> shared = ModelOf(id);
    for (const auto& condition : shared->GetConditions(*_diContainer)) {
      // Conditions of another kind give an empty reference and are passed over, so an area target
      // without a `WeatherConditions` is never chosen. One with both flags set fits day and night
      // alike.
      const Ref<WeatherConditions> weather = condition.As<WeatherConditions>();
      if (weather && (isDayModel ? weather->DayTime : weather->NightTime)) {
        co_return AreaTargetResult{id, shared};
      }
    }
  }
  co_return std::nullopt;
}

Task<AreaFilters> AreaTargetDataProvider::GetValidSupportedArFilters(Ref<AreaTargetModel> model) {
  co_await LoadModel();
  const AreaFilters valid =
      co_await _filterProvider->GetValidArFilters<RududAvurArFilterData>(_settingData);
  AreaFilters supported;
  // The area's list sets the order, and a repeated id counts once. If the area lists b, a, b, x
  // and only a and b are valid, the result is b, a.
  for (const std::string& id : model->SupportedArFilterIds.value_or(std::vector<std::string>())) {
    const auto found = valid.find(id);
    if (found != valid.end() && !supported.contains(id)) supported[id] = found->second;
  }
  co_return supported;
}

Task<std::string> AreaTargetDataProvider::GetDefaultSelectedArFilterId(Ref<AreaTargetModel> model) {
  const AreaFilters filters = co_await GetValidSupportedArFilters(std::move(model));
  // The index counts within the filters that hold now, not within the area's full list. If the
  // area lists a, b, c and a does not hold, index 1 gives c, and index 2 is out of range and gives
  // an empty id.
  const int32_t index = _settingData->DefaultSelectedArFilterIndex;
  if (index < 0 || std::cmp_greater_equal(index, filters.size())) co_return "";
  co_return (filters.begin() + index)->first;
}

}  // namespace miravo
