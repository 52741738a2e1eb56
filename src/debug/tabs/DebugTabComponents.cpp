/*
 * Adds the tab components to the app-wide registry in one call, shared base pages as well as final
 * ones; a new component that templates should name has to join this list.
 */
#include "debug/tabs/DebugTabComponents.h"

#include "debug/tabs/AreaTargetDebugPolygonSettingPanel.h"
#include "debug/tabs/GpsDebugTab.h"
#include "debug/tabs/SelvikStoryBookDebugContent.h"
#include "debug/tabs/StoryBookDebugTab.h"
#include "debug/tabs/UserDebugTab.h"
#include "platform/scene/templates/ComponentRegistry.h"

namespace miravo {

void RegisterDebugTabComponents() {
  AppWide<ComponentRegistry>()
      .Add<AreaTargetDebugPolygonSettingPanel, DefaultStoryBookDebugContent, GpsDebugTab,
           SelvikStoryBookDebugContent, StoryBookDebugContent, StoryBookDebugTab, UserDebugTab>();
}

}  // namespace miravo
