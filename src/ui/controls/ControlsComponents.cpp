#include "ui/controls/ControlsComponents.h"

#include "platform/scene/templates/ComponentRegistry.h"
#include "ui/controls/ClickableSlider.h"
#include "ui/controls/FadeInHandler.h"
#include "ui/controls/HyperlinkText.h"
#include "ui/controls/SpriteButton.h"
#include "ui/controls/TransitionButton.h"

namespace miravo {

void RegisterControlsComponents() {
  AppWide<ComponentRegistry>()
      .Add<ClickableSlider, FadeInHandler, HyperlinkText, PelkoUserData, SpriteButton,
           TransitionButton>();
}

}  // namespace miravo
