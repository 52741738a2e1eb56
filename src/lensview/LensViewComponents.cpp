/*
 * Adds the component classes of the lens views to the app-wide ComponentRegistry, in groups for
 * the shared views, the area panels, the information deck and the area widgets. It has to run
 * before a template that names one of these classes is built. A new component needs both its
 * include and an entry in one of the lists.
 */
#include "lensview/LensViewComponents.h"

#include "lensview/areacarousel/RududAvurFilterCellController.h"
#include "lensview/areacarousel/RududAvurFilterController.h"
#include "lensview/areacarousel/SelvikFilterCellController.h"
#include "lensview/areacarousel/SelvikFilterController.h"
#include "lensview/carousel/FilterCellController.h"
#include "lensview/carousel/FilterController.h"
#include "lensview/choosemagic/ChooseMagicUIPanel.h"
#include "lensview/choosemagic/RududAvurChooseMagicController.h"
#include "lensview/choosemagic/RududAvurMagicCellController.h"
#include "lensview/effecttoggles/RududAvurEffectCellController.h"
#include "lensview/effecttoggles/RududAvurEffectGroupController.h"
#include "lensview/effecttoggles/SelvikEffectCellController.h"
#include "lensview/effecttoggles/SelvikEffectGroupController.h"
#include "lensview/halfdeck/InformationHalfDeck.h"
#include "lensview/image/LensViewUIPanelV2.h"
#include "lensview/magic/RududAvurLensViewUIPanel.h"
#include "lensview/playperiod/RududAvurInvokePeriodIndicator.h"
#include "lensview/venue/SelvikLensViewUIPanel.h"
#include "platform/scene/templates/ComponentRegistry.h"

namespace miravo {

void RegisterLensViewComponents() {
  AppWide<ComponentRegistry>().Add<FilterCellController, FilterController, LensViewUIPanelV2>();
  // The names differ in case alone, "UiPanel" against "UIPanel". C++ tells the two spellings
  // apart, so each has its own entry, and dropping one as a seeming duplicate would take that name
  // away from the templates.
  AppWide<ComponentRegistry>()
      .Add<RududAvurLensViewUiPanel, RududAvurLensViewUIPanel, SelvikLensViewUiPanel,
           SelvikLensViewUIPanel>();
  AppWide<ComponentRegistry>().Add<InformationHalfDeck>();
  // The area editions' widgets.
  AppWide<ComponentRegistry>()
      .Add<RududAvurFilterController, RududAvurFilterCellController, SelvikFilterController,
           SelvikFilterCellController, RududAvurEffectGroupController,
           RududAvurEffectCellController, SelvikEffectGroupController, SelvikEffectCellController,
           ChooseMagicUIPanel, RududAvurChooseMagicController, RududAvurMagicCellController,
           RududAvurInvokePeriodIndicator>();
}

}  // namespace miravo
