#include "content/ContentComponents.h"

#include "content/resources/UiComponent.h"
#include "platform/scene/templates/ComponentRegistry.h"

namespace miravo {

void RegisterContentComponents() { AppWide<ComponentRegistry>().Add<UiComponent>(); }

}  // namespace miravo
