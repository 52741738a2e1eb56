/*
 * Measures and places children in a line. Both Measure and Arrange go through MeasureChild, so the
 * room that the group asks for matches what it hands out. Along the line, sizes run from the
 * minimum to the preferred one and then grow by flexible shares; across it, each child is sized
 * alone.
 */
#include "platform/widgets/layout/LinearLayoutGroup.h"

namespace miravo {

LayoutSize LinearLayoutGroup::Measure(Axis axis) {
  const LayoutSize content = MeasureChildren(axis);
  const float padding = Padding().Total()[axis];
  // The flexible part keeps its -1, so the group itself makes no claim to spare room.
  return {.min = content.min + padding, .preferred = content.preferred + padding};
}

void LinearLayoutGroup::Arrange(Axis axis) {
  if (axis == _along) return ArrangeAlong();
  ArrangeAcross(axis);
}

void LinearLayoutGroup::Fields(FieldList& fields) {
  LayoutGroup::Fields(fields);
  fields("spacing", _line.spacing);
  fields("evenly", _line.evenly);
  fields("stretch", _line.stretch);
}

void LinearLayoutGroup::OnFieldsChanged() {
  LayoutGroup::OnFieldsChanged();
  if (Assign(_seenLine, _line)) MarkLayoutDirty(Owner());
}

LayoutSize LinearLayoutGroup::MeasureChild(const RectTransform& child, Axis axis) const {
  // Equal minimum and preferred sizes without a share leave nothing for ArrangeAlong to shrink or
  // grow.
  if (const auto fixed = child.FixedSize(axis)) return {*fixed, *fixed, 0};
  if (axis == _along && _line.evenly) return {0, 0, 1};
  return MeasureLayout(child.Owner(), axis);
}

LayoutSize LinearLayoutGroup::MeasureChildren(Axis axis) {
  const auto children = PlacedChildren();
  // Without this check, size() - 1 would wrap around for an empty group.
  const bool hasGaps = axis == _along && !children.empty();
  const float gaps = hasGaps ? _line.spacing * static_cast<float>(children.size() - 1) : 0;
  const auto join = [&](float a, float b) { return axis == _along ? a + b : std::max(a, b); };

  LayoutSize total{gaps, gaps, 0};
  for (const RectTransform* const child : children) {
    const LayoutSize size = MeasureChild(*child, axis);
    total = {join(total.min, size.min), join(total.preferred, size.preferred),
             join(total.flexible, size.flexible)};
  }
  return total;
}

void LinearLayoutGroup::ArrangeAlong() {
  const LayoutSize total = MeasureChildren(_along);
  // Children never go below their minimum sizes; when those need more than the room, the line
  // overflows it.
  const float room = std::max(Room(_along), total.min);
  // With a minimum of 40, a preferred total of 100 and room for 70, fill is 30 / 60 = 0.5. A
  // negative surplus means the preferred total exceeds the minimum, so that divisor is positive.
  const float surplus = room - total.preferred;
  // How far each child gets from its least size to its preferred one, and what a share adds.
  const float fill = surplus < 0 ? (room - total.min) / (total.preferred - total.min) : 1;
  // A surplus of 60 over 3 shares adds 20 for each share.
  const float share = surplus > 0 && total.flexible > 0 ? surplus / total.flexible : 0;

  float offset = AlignedOffset(_along, share > 0 ? room : std::min(room, total.preferred));
  for (RectTransform* const child : PlacedChildren()) {
    const LayoutSize wish = MeasureChild(*child, _along);
    const float size = std::lerp(wish.min, wish.preferred, fill) + wish.flexible * share;
    Place(*child, _along, offset, size);
    offset += size + _line.spacing;
  }
}

void LinearLayoutGroup::ArrangeAcross(Axis axis) {
  for (RectTransform* const child : PlacedChildren()) {
    const LayoutSize wish = MeasureChild(*child, axis);
    const bool fills = !child->FixedSize(axis) && (_line.stretch || wish.flexible > 0);
    const float size =
        std::max(wish.min, fills ? Room(axis) : std::min(Room(axis), wish.preferred));
    Place(*child, axis, AlignedOffset(axis, size), size);
  }
}

}  // namespace miravo
