/*
 * Registers the event action hook's component type in the application-wide registry that templates
 * use.
 */
#include "gameplay/GameplayComponents.h"

#include "gameplay/actions/EventActionHook.h"
#include "platform/scene/templates/ComponentRegistry.h"

namespace miravo {

void RegisterGameplayComponents() { AppWide<ComponentRegistry>().Add<EventActionHook>(); }

}  // namespace miravo
