/*
 * Adds `DebugMenu` to the app-wide registry where templates find component types.
 */
#include "debug/menu/DebugMenuComponents.h"

#include "debug/menu/DebugMenu.h"
#include "platform/scene/templates/ComponentRegistry.h"

namespace miravo {

void RegisterDebugMenuComponents() { AppWide<ComponentRegistry>().Add<DebugMenu>(); }

}  // namespace miravo
