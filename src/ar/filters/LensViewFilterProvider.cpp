/*
 * Hands one filter to the condition check as a reference that shares the repository's lifetime, so
 * the repository stays alive while the check holds it.
 */
#include "ar/filters/LensViewFilterProvider.h"

namespace miravo {

LensViewFilterProvider::LensViewFilterProvider(Ref<IPorta> porta, Ref<Container> diContainer)
    : _porta(std::move(porta)), _diContainer(std::move(diContainer)) {}

Task<bool> LensViewFilterProvider::IsValid(const Ref<IArFilterRepositoryModel>& repository,
                                           IArFilter& filter) {
  return _porta->IsValid(_diContainer, Ref<IPortaConfig>(&filter, repository.GetLifetime()));
}

}  // namespace miravo
