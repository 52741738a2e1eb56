#include "ui/landing/LandingComponents.h"

#include "platform/scene/templates/ComponentRegistry.h"
#include "ui/landing/LandingUIPanelV2.h"

namespace miravo {

void RegisterLandingComponents() { AppWide<ComponentRegistry>().Add<LandingUIPanelV2>(); }

}  // namespace miravo
