/*
 * Adds the components for canvases, controls, gestures, graphics and layout to the application's
 * one ComponentRegistry, which is how templates come to know them by name. A new widget type needs
 * a place in one of the lists below as well as its include, since the call makes known just what
 * the lists hold.
 */
#include "platform/widgets/WidgetComponents.h"

#include "platform/scene/templates/ComponentRegistry.h"
#include "platform/widgets/canvas/CanvasGroup.h"
#include "platform/widgets/canvas/CanvasScaler.h"
#include "platform/widgets/canvas/GraphicRaycaster.h"
#include "platform/widgets/canvas/Masks.h"
#include "platform/widgets/controls/Carousel.h"
#include "platform/widgets/controls/Dropdown.h"
#include "platform/widgets/controls/EventTrigger.h"
#include "platform/widgets/controls/InputField.h"
#include "platform/widgets/controls/Slider.h"
#include "platform/widgets/controls/Toggle.h"
#include "platform/widgets/gestures/DragToTranslate.h"
#include "platform/widgets/gestures/PhysicsRaycaster.h"
#include "platform/widgets/gestures/SelectByFinger.h"
#include "platform/widgets/graphics/Gradient.h"
#include "platform/widgets/graphics/RawImage.h"
#include "platform/widgets/graphics/RoundedImage.h"
#include "platform/widgets/graphics/Shadow.h"
#include "platform/widgets/layout/AspectRatioFitter.h"
#include "platform/widgets/layout/ContentSizeFitter.h"
#include "platform/widgets/layout/GridLayoutGroup.h"
#include "platform/widgets/layout/LayoutElement.h"
#include "platform/widgets/layout/LinearLayoutGroup.h"
#include "platform/widgets/layout/SafeArea.h"

namespace miravo {

void RegisterWidgetComponents() {
  auto& registry = AppWide<ComponentRegistry>();
  // Some of these types, such as Canvas, Button, Image and Text, have no include of their own
  // above and come in through the other headers. Taking out an include that looks unneeded can
  // therefore leave a name here undeclared.
  registry.Add<Canvas, CanvasGroup, CanvasScaler, GraphicRaycaster, Mask, RectMask>();
  registry.Add<Button, Carousel, EventTrigger, ScrollView, Slider, Toggle, ToggleGroup>();
  registry.Add<DragToTranslate, FingerSelectable, PhysicsRaycaster, SelectByFinger>();
  registry.Add<Gradient, Image, RawImage, RoundedImage, Shadow>();
  registry.Add<Dropdown, InputField, Text>();
  registry.Add<AspectRatioFitter, ContentSizeFitter, GridLayoutGroup, HorizontalLayoutGroup,
               LayoutElement, RectTransform, SafeArea, VerticalLayoutGroup>();
}

}  // namespace miravo
