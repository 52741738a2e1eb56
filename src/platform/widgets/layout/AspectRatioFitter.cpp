/*
 * Derives one side of the rectangle from the other, or both from the parent's size, by the ratio
 * of width to height. `Measure` and `Arrange` both go by `UsableMode`, which turns a zero,
 * negative, infinite or NaN ratio into `None`, so that no such number reaches the divisions.
 */
#include "platform/widgets/layout/AspectRatioFitter.h"

namespace miravo {

void AspectRatioFitter::SetAspectRatio(float ratio) {
  _aspect.ratio = ratio;
  OnFieldsChanged();
}

LayoutSize AspectRatioFitter::Measure(Axis axis) {
  if (axis != kVertical || UsableMode() != AspectMode::WidthControlsHeight) return {};
  const float height = GetRect().width / _aspect.ratio;
  return {.min = height, .preferred = height};
}

void AspectRatioFitter::Arrange(Axis axis) {
  RectTransform& rect = GetRectTransform();
  switch (UsableMode()) {
    case AspectMode::None:
      break;
    case AspectMode::WidthControlsHeight:
      // A width of 300 with a ratio of 1.5 gives a height of 200.
      if (axis == kVertical) rect.SetSize(axis, rect.Size().x / _aspect.ratio);
      break;
    case AspectMode::HeightControlsWidth:
      if (axis == kHorizontal) rect.SetSize(axis, rect.Size().y * _aspect.ratio);
      break;
    // Both sides follow from the parent, so the pass for either axis sets the whole size.
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent:
      FitToParent();
      break;
  }
}

void AspectRatioFitter::Fields(FieldList& fields) {
  LayoutController::Fields(fields);
  fields("mode", _aspect.mode);
  fields("aspectRatio", _aspect.ratio);
}

void AspectRatioFitter::OnFieldsChanged() {
  if (Assign(_seenAspect, _aspect)) MarkLayoutDirty(Owner());
}

AspectMode AspectRatioFitter::UsableMode() const {
  return std::isnormal(_aspect.ratio) && _aspect.ratio > 0 ? _aspect.mode : AspectMode::None;
}

void AspectRatioFitter::FitToParent() {
  RectTransform& rect = GetRectTransform();
  if (!rect.Above()) return;
  const Vec2 room = rect.Above()->Size();
  // The parent's own width, and the width that its height allows. For a parent of 400 by 200 and a
  // ratio of 1 they are 400 and 200: fitting gives 200 by 200, enveloping 400 by 400.
  const auto [inside, around] = std::minmax({room.x, room.y * _aspect.ratio});
  const float width = _aspect.mode == AspectMode::FitInParent ? inside : around;
  // Stretched, so that it hears of every change of the parent's size.
  rect.SetAnchors(Vec2(0), Vec2(1));
  rect.SetAnchoredPosition({});
  // With stretched anchors this is the difference from the parent's size: when fitting in that
  // example, (200, 200) - (400, 200) = (-200, 0).
  rect.SetSizeDelta(Vec2(width, width / _aspect.ratio) - room);
}

}  // namespace miravo
