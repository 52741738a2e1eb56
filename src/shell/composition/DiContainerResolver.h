#pragma once

#include "platform/inject/Service.h"
#include "shell/composition/IDiContainerResolver.h"

namespace miravo {

/// Finds containers through the application's scopes. Bound in the project's container.
class DiContainerResolver : public Service<IDiContainerResolver> {
 protected:
  Ref<Container> FindContainer(const SceneObject& gameObject, ContainerSource source) override;
};

}  // namespace miravo
