/*
 * Adds the landing screen and the screens around it to the app-wide component registry in one
 * call. It has to run before a template that names one of these types is built.
 */
#include "ui/landing/LandingComponents.h"

#include "platform/scene/templates/ComponentRegistry.h"
#include "ui/collection/BookCollectionUIPanel.h"
#include "ui/intro/IntroductionUIPanelV2.h"
#include "ui/intro/IntroductionUIPanelV3.h"
#include "ui/landing/LandingUIPanelV2.h"
#include "ui/permission/PermissionHalfSheetController.h"
#include "ui/permission/PermissionUIPanelV2.h"

namespace miravo {

void RegisterLandingComponents() {
  AppWide<ComponentRegistry>()
      .Add<BookCollectionUIPanel, IntroductionUIPanelV2, IntroductionUIPanelV3, LandingUIPanelV2,
           PermissionHalfSheetController, PermissionHalfSheetStepCell, PermissionUIPanelV2,
           SceneSelectionUiController>();
}

}  // namespace miravo
