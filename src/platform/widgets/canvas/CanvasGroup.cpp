/*
 * Finds out whether a control may react by climbing from its object to the root; the first running
 * group that is not interactable ends the climb.
 */
#include "platform/widgets/canvas/CanvasGroup.h"

namespace miravo {

bool CanvasGroup::AllowInteraction(const SceneObject& object) {
  const CanvasGroup* const group = FindRunning<CanvasGroup>(object);
  if (group && !group->interactable) return false;
  const auto parent = object.Parent();
  return !parent || AllowInteraction(*parent);
}

void CanvasGroup::Fields(FieldList& fields) {
  Widget::Fields(fields);
  fields("alpha", alpha);
  fields("interactable", interactable);
  fields("blocksRaycasts", blocksRaycasts);
}

}  // namespace miravo
