/*
 * Adds the four profiler and overlay component types to the app-wide registry.
 */
#include "debug/profiler/ProfilerComponents.h"

#include "debug/profiler/DebugUICanvasController.h"
#include "debug/profiler/InvisibleDebugButton.h"
#include "debug/profiler/RuntimeProfiler.h"
#include "debug/profiler/ScreenDebugHandler.h"
#include "platform/scene/templates/ComponentRegistry.h"

namespace miravo {

void RegisterProfilerComponents() {
  // `ScreenDebugHandler` is not listed because it is a service, not a component.
  AppWide<ComponentRegistry>()
      .Add<RuntimeProfiler, InvisibleDebugButton, ScreenDebugHandlerBehaviour,
           DebugUICanvasController>();
}

}  // namespace miravo
