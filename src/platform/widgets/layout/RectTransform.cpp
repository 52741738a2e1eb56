/*
 * Turns anchors, pivot, position and size delta into a rectangle and a local position. Setters
 * change the placement and pass through OnFieldsChanged, which drops changes that alter nothing;
 * Resolve does the rest. Driven spans and sizes lie over the placement without changing it, so the
 * fields take effect again once driving stops. A changed rectangle is passed on to the rectangles
 * below and then to the object's widgets.
 */
#include "platform/widgets/layout/RectTransform.h"

#include "platform/core/base/Log.h"
#include "platform/widgets/Widget.h"
#include "platform/widgets/layout/Layout.h"

namespace miravo {
namespace {

/// A value that equals nothing, not even itself, would never let the rectangle settle.
Vec2 FiniteOrZero(Vec2 value) { return std::isfinite(value.x + value.y) ? value : Vec2(); }

}  // namespace

RectTransform& RectTransform::Of(SceneObject& object) {
  const auto own = object.GetComponent<RectTransform>();
  return own ? *own : *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::Above() const {
  const auto parent = Owner().Parent();
  return parent ? parent->GetComponentInParent<RectTransform>().Get() : nullptr;
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  _placement.anchorMin = min;
  _placement.anchorMax = max;
  OnFieldsChanged();
}

void RectTransform::SetPivot(Vec2 pivot) {
  _placement.pivot = pivot;
  OnFieldsChanged();
}

Vec2 RectTransform::AnchoredPosition() const {
  return _drivenSpans[kHorizontal] ? _localPosition : _placement.position;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  _placement.position = position;
  OnFieldsChanged();
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
  _placement.sizeDelta = sizeDelta;
  OnFieldsChanged();
}

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
  _placement.sizeDelta = max - min;
  // With offsets 10 and 50 and pivot 0.5, the size delta is 40 and the position 30.
  _placement.position = min + (max - min) * Pivot();
  OnFieldsChanged();
}

void RectTransform::SetSize(Axis axis, float size) {
  // Under a width of 200, anchors 0 and 0.5 already give 100, so a size of 150 needs a delta of
  // 50.
  _placement.sizeDelta[axis] = size - (RectAbove().Size() * (AnchorMax() - AnchorMin()))[axis];
  OnFieldsChanged();
}

void RectTransform::SetFixedSize(Vec2 size) {
  Fix(_placement, size);
  OnFieldsChanged();
}

std::optional<float> RectTransform::FixedSize(Axis axis) const {
  if (AnchorMin()[axis] != AnchorMax()[axis] || SizeDelta()[axis] <= 0) return std::nullopt;
  return SizeDelta()[axis];
}

void RectTransform::Drive(Axis axis, float start, float size) {
  _drivenSpans[axis] = {start, size};
  Resolve();
}

void RectTransform::DriveSize(Vec2 size) {
  _drivenSize = size;
  Resolve();
}

void RectTransform::StopDriving() {
  // While the size was driven, the caller owned the transform and _localPosition could lag behind.
  // Catching up keeps Resolve from taking the difference for a move and overwriting the position
  // field.
  if (_drivenSize) _localPosition = GetTransform().LocalPosition();
  _drivenSize.reset();
  for (auto& span : _drivenSpans) span.reset();
  Resolve();
}

void RectTransform::Fields(FieldList& fields) {
  Component::Fields(fields);
  // The shorthands build on each other in this order: Fix and Inset use the pivot that Anchor
  // sets, and Inset keeps the size delta where Fix has joined the anchors.
  fields("anchor", _anchor);
  fields("size", _size);
  fields("margin", _margin);
  fields("position", _placement.position);
  fields("anchorMin", _placement.anchorMin);
  fields("anchorMax", _placement.anchorMax);
  fields("pivot", _placement.pivot);
  fields("sizeDelta", _placement.sizeDelta);
}

void RectTransform::OnFieldsChanged() {
  if (_placement == _resolvedPlacement) return;
  // A layout above reads the size that the fields ask for, even while it overrules it.
  if (_placement.sizeDelta != _resolvedPlacement.sizeDelta) MarkLayoutDirty(Owner());
  Resolve();
}

void RectTransform::OnWake() { Resolve(); }

void RectTransform::OnEnable() { MarkLayoutDirty(Owner()); }

void RectTransform::OnDisable() { MarkLayoutDirty(Owner()); }

void RectTransform::OnParentChanged() {
  // Spans driven by the former parent's layout mean nothing under a new one.
  if (Assign(_parent, Owner().Parent())) return StopDriving();
  Resolve();
}

void RectTransform::OnTransformChanged() {
  // A notice caused by Resolve's own write finds equal positions and ends here, which prevents
  // endless recursion.
  if (Vec2(GetTransform().LocalPosition()) != _localPosition) Resolve();
}

void RectTransform::Anchor(Placement& placement, Alignment alignment) {
  placement.pivot = ToFraction(alignment);
  for (const Axis axis : kAxes) {
    // A stretched axis stays stretched and changes only its pivot.
    if (placement.anchorMin[axis] != placement.anchorMax[axis]) continue;
    placement.anchorMin[axis] = placement.anchorMax[axis] = placement.pivot[axis];
  }
}

void RectTransform::Fix(Placement& placement, Vec2 size) {
  // Anchors 0.2 and 0.6 with pivot 0.5 join at 0.4.
  const Vec2 joined = glm::mix(placement.anchorMin, placement.anchorMax, placement.pivot);
  for (const Axis axis : kAxes) {
    if (size[axis] == 0) continue;
    placement.anchorMin[axis] = placement.anchorMax[axis] = joined[axis];
    placement.sizeDelta[axis] = size[axis];
  }
}

void RectTransform::Inset(Placement& placement, Insets margin) {
  // Margins of 10 and 30 with pivot 0.5 give position -10 and, on a stretched axis, delta -40.
  // Under a width of 200 that leaves 160, starting at 10.
  placement.position = margin.AtMin() - margin.Total() * placement.pivot;
  for (const Axis axis : kAxes) {
    if (placement.anchorMin[axis] == placement.anchorMax[axis]) continue;
    placement.sizeDelta[axis] = -margin.Total()[axis];
  }
}

void RectTransform::ResolveBelow(const SceneObject& object) {
  ForEachChild(object, [](SceneObject& child) {
    // The walk stops at the first rectangle on each branch, as its Resolve carries on below if it
    // changes. Objects without one are passed through.
    if (const auto rect = child.GetComponent<RectTransform>()) return rect->Resolve();
    ResolveBelow(child);
  });
}

Rect RectTransform::RectAbove() const {
  const RectTransform* const above = Above();
  return above ? above->_rect : Rect();
}

void RectTransform::Resolve() {
  const Rect above = RectAbove();
  const Vec2 anchor = Lerp(above, glm::mix(AnchorMin(), AnchorMax(), Pivot()));
  const Vec3 current = GetTransform().LocalPosition();
  // A transform that differs from the last written position was moved by other code, so the move
  // becomes the new position: 130 over an anchor at 100 gives 30. This must happen before
  // _localPosition is overwritten.
  if (!_drivenSize && Vec2(current) != _localPosition) _placement.position = Vec2(current) - anchor;
  _resolvedPlacement = _placement;
  _parent = Owner().Parent();

  Vec2 size = _drivenSize.value_or(above.Size() * (AnchorMax() - AnchorMin()) + SizeDelta());
  _localPosition = anchor + _placement.position;
  for (const Axis axis : kAxes) {
    if (const auto& span = _drivenSpans[axis]) {
      size[axis] = span->size;
      // Turns the span's start into the pivot's place: with the lower edge above at -200, start
      // 20, size 100 and pivot 0.5 give -130.
      _localPosition[axis] = above.Min()[axis] + span->start + span->size * Pivot()[axis];
    }
  }

  size = FiniteOrZero(size);
  _localPosition = FiniteOrZero(_localPosition);
  const Vec2 min = FiniteOrZero(-size * Pivot());
  const bool hasChanged = Assign(_rect, {min.x, min.y, size.x, size.y});
  if (!_drivenSize) GetTransform().SetLocalPosition({_localPosition, current.z});
  // The rectangle is relative to its own pivot, so a mere move changes nothing for those below.
  if (!hasChanged) return;
  ResolveBelow(Owner());
  ForEachRunning<Widget>(Owner(),
                         [](Widget& widget) { LogFailureOf([&] { widget.OnRectChanged(); }); });
}

}  // namespace miravo
