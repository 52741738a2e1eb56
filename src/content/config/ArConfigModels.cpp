/*
 * Turns three kinds of AR configuration into one table from filter id to filter pointer. The image
 * and area target models build theirs once through `FilterCache`, while the bound tracking model
 * makes a live view on each call.
 */
#include "content/config/ArConfigModels.h"

namespace miravo {
namespace {

template <class Filters>
Filters& Required(std::optional<Filters>& filters, std::string_view model) {
  // Thrown while the cache is still building, before anything is stored in it, so a later call
  // tries again.
  if (!filters) throw InvalidDataError(Format("The {0} configuration has no ArFilters.", model));
  return *filters;
}

}  // namespace

std::shared_ptr<const ArFilterTable> ImageTrackingArFilterRepositorySettingDataModel::Filters() {
  return _filters.Get([this] {
    ArFilterMap filters;
    for (auto& filter : Required(ArFilters, "image tracking")) {
      // A filter without an id is one more filter, under the empty id.
      const std::string id = filter.Id.value_or("");
      // Two filters without an id meet here under the empty id, so the second one throws.
      if (filters.contains(id)) {
        throw InvalidDataError(Format("Two image tracking filters have the id '{0}'.", id));
      }
      filters[id] = &filter;
    }
    return filters;
  });
}

std::shared_ptr<const ArFilterTable> RududAvurSettingDataRepositoryModel::Filters() {
  return _filters.Get([this] {
    ArFilterMap filters;
    auto& all = Required(ArFilters, "area target");
    // The loop binds the filter as const; looking it up again by id gives the mutable one that the
    // table's pointers need.
    for (const auto& [id, filter] : all) filters[id] = &all[id];
    return filters;
  });
}

std::shared_ptr<const ArFilterTable> BoundTrackingFilterSettingDataModel::Filters() {
  using Targets = OrderedMap<std::string, BoundModelTargetModel>;
  struct Table {
    // `none` is declared first because members are built in that order, and `targets` may bind to
    // it and `filters` to `targets`.
    explicit Table(Targets* given) : targets(given ? *given : none), filters(targets) {}

    /// What a configuration without model targets shows.
    Targets none;
    AddressMapView<Targets> targets;
    InheritedWrappedDictionary<std::string, BoundModelTargetModel*, std::string, IArFilter*>
        filters;
  };
  const auto table = std::make_shared<Table>(ModelTargets ? &*ModelTargets : nullptr);
  // Shares ownership of the whole table while pointing at its `filters`, so the views under it
  // live as long as the result is held.
  return {table, &table->filters};
}

}  // namespace miravo
