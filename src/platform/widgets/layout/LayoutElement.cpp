/*
 * Passes its fields to the layout as they stand, and marks the layout dirty when they differ from
 * the last seen ones or when it is enabled or disabled.
 */
#include "platform/widgets/layout/LayoutElement.h"

namespace miravo {

LayoutSize LayoutElement::Measure(Axis axis) {
  return {_wishes.min[axis], _wishes.preferred[axis], _wishes.flexible[axis]};
}

void LayoutElement::Fields(FieldList& fields) {
  Widget::Fields(fields);
  fields("min", _wishes.min);
  fields("preferred", _wishes.preferred);
  fields("flexible", _wishes.flexible);
  fields("ignoreLayout", _wishes.ignoreLayout);
}

void LayoutElement::OnFieldsChanged() {
  if (Assign(_seenWishes, _wishes)) MarkLayoutDirty(Owner());
}

}  // namespace miravo
