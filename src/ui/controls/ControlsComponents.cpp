/*
 * Adds the control components to the app-wide component registry in a single call.
 */
#include "ui/controls/ControlsComponents.h"

#include "platform/scene/templates/ComponentRegistry.h"
#include "ui/controls/AspectHelpers.h"
#include "ui/controls/CameraHelpers.h"
#include "ui/controls/ClickableSlider.h"
#include "ui/controls/FadeInHandler.h"
#include "ui/controls/GraphicMaterialProxy.h"
#include "ui/controls/HyperlinkText.h"
#include "ui/controls/SafeAreaHandlers.h"
#include "ui/controls/SpriteButton.h"
#include "ui/controls/TransitionButton.h"

namespace miravo {

void RegisterControlsComponents() {
  // A new component class needs a place in this list, and its header among the includes above,
  // before templates can name it through this call.
  AppWide<ComponentRegistry>()
      .Add<CanvasHelper, ClickableSlider, CustomProjectedCameraCanvasScaler, FadeInHandler,
           GraphicMaterialProxy, HyperlinkText, Mirror, NonUIChildScaler, PelkoUserData,
           ResizableRawImage, RotatedAspectRatioFitter, RotatedNodeFillParent, SafeAreaHandler,
           SpriteButton, TransitionButton>();
}

}  // namespace miravo
