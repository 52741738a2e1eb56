#pragma once

#include <string>

#include "content/config/ArConfigModels.h"
#include "gameplay/porta/IPorta.h"
#include "platform/inject/Container.h"
#include "platform/inject/Service.h"

namespace miravo {

/// The lenses of a storybook whose conditions hold now, by id in their configured order. It keeps
/// nothing, so each call reads the conditions afresh. A single instance of the storybook scene,
/// whose container the conditions are injected from.
class LensViewFilterProvider : public Service<> {
 public:
  template <class T>
  using ValidFilters = OrderedMap<std::string, Ref<T>>;

  LensViewFilterProvider(Ref<IPorta> porta, Ref<Container> diContainer);

  /// `T` is the repository's filter class. The conditions are checked one filter after another;
  /// an error in one, or a filter of another class (`InvalidCastError`), fails the whole call.
  /// The filters share the ownership of the repository.
  template <class T>
  Task<ValidFilters<T>> GetValidArFilters(Ref<IArFilterRepositoryModel> repository) {
    // A copy, since a repository may build its filters again while the checks wait.
    ArFilterMap filters;
    for (const auto& [id, filter] : *repository->Filters()) filters[id] = filter;
    ValidFilters<T> valid;
    for (const auto& [id, filter] : filters) {
      if (!co_await IsValid(repository, *filter)) continue;
      valid[id] = Ref<T>(As<T>(*filter, id), repository.GetLifetime());
    }
    co_return valid;
  }

 private:
  Task<bool> IsValid(const Ref<IArFilterRepositoryModel>& repository, IArFilter& filter);

  template <class T>
  static T* As(IArFilter& filter, const std::string& id) {
    if (T* const typed = dynamic_cast<T*>(&filter)) return typed;
    throw InvalidCastError("The lens \"" + id + "\" is not a " + TypeName<T>() + ".");
  }

  Ref<IPorta> _porta;
  Ref<Container> _diContainer;
};

}  // namespace miravo
