#include "gameplay/porta/Porta.h"

#include "gameplay/porta/IPortaCondition.h"
#include "platform/inject/Container.h"

namespace miravo {
namespace {

bool HasConditions(const Ref<IPortaConfig>& config) {
  return config && config->Conditions() && !config->Conditions()->empty();
}

}  // namespace

Task<bool> Porta::IsValid(Ref<Container> container, Ref<IPortaConfig> config) {
  if (!HasConditions(config)) co_return true;
  for (const Ref<IPortaCondition>& condition : config->GetConditions(*container)) {
    if (!co_await condition->IsValid()) co_return false;
  }
  co_return true;
}

Task<bool> Porta::IsValid(Ref<IPortaConfig> config) {
  if (!HasConditions(config)) co_return true;
  // Nothing here waits, so each result is there at once; `Get` would say so if one were not.
  for (const Ref<IPortaCondition>& condition : config->GetConditions()) {
    if (!condition->IsValid().Get()) co_return false;
  }
  co_return true;
}

}  // namespace miravo
