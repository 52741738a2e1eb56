/*
 * Adds the component types of these screens, and of the map's icons, to the application-wide
 * registry in a single call.
 */
#include "lensview/panels/LensViewPanelComponents.h"

#include "lensview/map/FilterLocationMapUIPanelV2.h"
#include "lensview/map/MapIconCellController.h"
#include "lensview/panels/OutOfRangeUIPanelV2.h"
#include "lensview/panels/SelvikIntroductionUIPanel.h"
#include "platform/scene/templates/ComponentRegistry.h"

namespace miravo {

void RegisterLensViewPanelComponents() {
  AppWide<ComponentRegistry>()
      .Add<FilterLocationMapUIPanelV2, MapIconCellController, OutOfRangeUIPanelV2,
           SelvikIntroductionUIPanel>();
}

}  // namespace miravo
