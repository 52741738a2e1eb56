/*
 * Sets the width, the height or both to the preferred size that `MeasureLayout` finds for its
 * object, and leaves an axis alone while its flag is off.
 */
#include "platform/widgets/layout/ContentSizeFitter.h"

namespace miravo {

void ContentSizeFitter::Arrange(Axis axis) {
  if (_fits[axis]) GetRectTransform().SetSize(axis, MeasureLayout(Owner(), axis).preferred);
}

void ContentSizeFitter::Fields(FieldList& fields) {
  LayoutController::Fields(fields);
  fields("width", _fits[kHorizontal]);
  fields("height", _fits[kVertical]);
}

void ContentSizeFitter::OnFieldsChanged() {
  if (Assign(_seenFits, _fits)) MarkLayoutDirty(Owner());
}

}  // namespace miravo
