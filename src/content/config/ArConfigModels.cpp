#include "content/config/ArConfigModels.h"

namespace miravo {
namespace {

template <class Filters>
Filters& Required(std::optional<Filters>& filters, std::string_view model) {
  if (!filters) throw InvalidDataError(Format("The {0} configuration has no ArFilters.", model));
  return *filters;
}

}  // namespace

const ArFilterMap& ImageTrackingArFilterRepositorySettingDataModel::Filters() {
  return _filters.Get([this] {
    ArFilterMap filters;
    for (auto& filter : Required(ArFilters, "image tracking")) {
      const std::string id = filter.Id.value_or("");
      if (filters.contains(id)) {
        throw InvalidDataError(Format("Two image tracking filters have the id '{0}'.", id));
      }
      filters[id] = &filter;
    }
    return filters;
  });
}

const ArFilterMap& RududAvurSettingDataRepositoryModel::Filters() {
  return _filters.Get([this] {
    ArFilterMap filters;
    auto& all = Required(ArFilters, "area target");
    for (const auto& [id, filter] : all) filters[id] = &all[id];
    return filters;
  });
}

const ArFilterMap& BoundTrackingFilterSettingDataModel::Filters() {
  _view.clear();
  if (ModelTargets) {
    for (const auto& [id, target] : *ModelTargets) _view[id] = &(*ModelTargets)[id];
  }
  return _view;
}

}  // namespace miravo
