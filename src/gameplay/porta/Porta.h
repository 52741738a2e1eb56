#pragma once

#include "gameplay/porta/IPorta.h"
#include "platform/inject/Service.h"

namespace miravo {

/// Keeps nothing between calls: each evaluation builds the conditions anew.
class Porta : public Service<IPorta> {
 public:
  Task<bool> IsValid(Ref<Container> container, Ref<IPortaConfig> config) override;
  Task<bool> IsValid(Ref<IPortaConfig> config) override;
};

}  // namespace miravo
