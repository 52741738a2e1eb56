/*
 * Registers a group of UI component types with the app-wide `ComponentRegistry` in one call, which
 * has to come before the building of any scene or template that relies on this call to name them.
 */
#include "ui/UiComponents.h"

#include "platform/scene/templates/ComponentRegistry.h"
#include "ui/error/ErrorUIPanel.h"
#include "ui/framework/BlankUIPanel.h"
#include "ui/framework/InertItems.h"
#include "ui/framework/UiPanelAnimationController.h"
#include "ui/localisation/UiLocalizationImage.h"
#include "ui/localisation/UiLocalizationText.h"
#include "ui/toast/ToastUiController.h"

namespace miravo {

void RegisterUiComponents() {
  AppWide<ComponentRegistry>()
      .Add<BaseItem, BlankUIPanel, ErrorUIPanel, EventButtonRenderer, LoadingPageUIPanel,
           ToastUiController, UiLocalizationImage, UiLocalizationImageV2, UiLocalizationText,
           UiPanelAnimationController, WindowCell>();
}

}  // namespace miravo
