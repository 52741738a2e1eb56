/*
 * Adds both controllers of the developer's environment screens to the app-wide component registry,
 * so that templates can refer to them.
 */
#include "debug/environment/EnvironmentComponents.h"

#include "debug/environment/ManuallySetEnviromentUiController.h"
#include "debug/environment/ManuallySettingUiController.h"
#include "platform/scene/templates/ComponentRegistry.h"

namespace miravo {

void RegisterEnvironmentComponents() {
  AppWide<ComponentRegistry>()
      .Add<ManuallySetEnviromentUiController, ManuallySettingUiController>();
}

}  // namespace miravo
