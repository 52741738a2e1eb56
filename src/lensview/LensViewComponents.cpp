#include "lensview/LensViewComponents.h"

#include "lensview/carousel/FilterCellController.h"
#include "lensview/carousel/FilterController.h"
#include "lensview/halfdeck/InformationHalfDeck.h"
#include "lensview/image/LensViewUIPanelV2.h"
#include "lensview/magic/RududAvurLensViewUIPanel.h"
#include "lensview/venue/SelvikLensViewUIPanel.h"
#include "platform/scene/templates/ComponentRegistry.h"

namespace miravo {

void RegisterLensViewComponents() {
  AppWide<ComponentRegistry>().Add<FilterCellController, FilterController, LensViewUIPanelV2>();
  AppWide<ComponentRegistry>()
      .Add<RududAvurLensViewUiPanel, RududAvurLensViewUIPanel, SelvikLensViewUiPanel,
           SelvikLensViewUIPanel>();
  AppWide<ComponentRegistry>().Add<InformationHalfDeck>();
}

}  // namespace miravo
