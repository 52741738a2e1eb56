/*
 * Gives the concrete groups their shared geometry: which children to place, where aligned content
 * begins, and how an offset from the top becomes a driven span from the bottom.
 */
#include "platform/widgets/layout/LayoutGroup.h"

#include "platform/widgets/layout/LayoutElement.h"

namespace miravo {

void LayoutGroup::Fields(FieldList& fields) {
  LayoutController::Fields(fields);
  fields("padding", _frame.padding);
  fields("alignment", _frame.alignment);
}

void LayoutGroup::OnFieldsChanged() {
  if (Assign(_seenFrame, _frame)) MarkLayoutDirty(Owner());
}

std::span<RectTransform* const> LayoutGroup::PlacedChildren() {
  _placed.clear();
  ForEachChild(Owner(), [this](const SceneObject& child) {
    RectTransform* const rect = FindRunning<RectTransform>(child);
    if (!rect) return;
    const LayoutElement* const element = FindRunning<LayoutElement>(child);
    // Releasing the child here also ends a drive from before it began to ignore the layout.
    if (element && element->IgnoresLayout()) return rect->StopDriving();
    _placed.push_back(rect);
  });
  return _placed;
}

float LayoutGroup::AlignedOffset(Axis axis, float size) const {
  const float fraction = ToFraction(_frame.alignment)[axis];
  // Vertical fractions grow upwards but offsets grow downwards, so the top's fraction 1 gives
  // offset 0.
  return (Room(axis) - size) * (axis == kHorizontal ? fraction : 1 - fraction);
}

void LayoutGroup::Place(RectTransform& child, Axis axis, float offset, float size) const {
  // In a room 100 high, offset 10 and size 30 start 60 above its bottom.
  const float start = axis == kHorizontal ? offset : Room(axis) - offset - size;
  child.Drive(axis, Padding().AtMin()[axis] + start, size);
}

void LayoutGroup::OnDisable() {
  MarkLayoutDirty(Owner());
  for (RectTransform* const child : PlacedChildren()) child->StopDriving();
}

}  // namespace miravo
