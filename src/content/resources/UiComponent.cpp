/*
 * Hands the field list each reference under a name spelled exactly like its member, after the base
 * class has listed its own fields.
 */
#include "content/resources/UiComponent.h"

#include "platform/scene/templates/References.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/layout/RectTransform.h"
#include "platform/widgets/text/fonts/Font.h"

namespace miravo {

void UiComponent::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("PanelRoot", PanelRoot);
  fields("ToastRoot", ToastRoot);
  fields("LoadingRoot", LoadingRoot);
  fields("_homeButton", _homeButton);
  fields("_chineseFont", _chineseFont);
}

}  // namespace miravo
