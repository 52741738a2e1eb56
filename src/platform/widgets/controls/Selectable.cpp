/*
 * Follows the one finger that presses the control, and turns its down, up and click into
 * OnClicked. Events do not set the look themselves: the late update compares the look that is due
 * with the one shown, so a change of the setting or of a canvas group shows as well.
 */
#include "platform/widgets/controls/Selectable.h"

#include "platform/scene/templates/Wiring.h"
#include "platform/widgets/canvas/CanvasGroup.h"

namespace miravo {

void Selectable::SetInteractable(bool isInteractable) { _isInteractable = isInteractable; }

bool Selectable::AcceptsInput() const {
  return _isInteractable && IsActiveAndEnabled() && CanvasGroup::AllowInteraction(Owner());
}

Ref<Graphic> Selectable::TargetGraphic() const {
  return _targetGraphic ? _targetGraphic : Owner().GetComponent<Graphic>();
}

bool Selectable::CatchesTouchAt(Vec2 point) const {
  const Rect& rect = GetRect();
  return Rect::Between(rect.Min() - _touchMargin, rect.Max() + _touchMargin).Contains(point);
}

void Selectable::OnPointerDown(const PointerEvent& event) {
  if (!_finger && AcceptsInput()) _finger = event.finger;
}

void Selectable::OnPointerUp(const PointerEvent& event) {
  // The up comes before the click and ends the press, so the finger is kept here for
  // OnPointerClick to compare. The up of another finger clears it.
  _liftedFinger = IsPressedBy(event) ? std::exchange(_finger, std::nullopt) : std::nullopt;
}

void Selectable::OnPointerClick(const PointerEvent& event) {
  // A finger that went down while input was refused was never recorded, so its click does nothing.
  // Input is checked again, as it may have been forbidden since.
  if (_liftedFinger == event.finger && AcceptsInput()) OnClicked();
}

void Selectable::Fields(FieldList& fields) {
  Widget::Fields(fields);
  fields("interactable", _isInteractable);
  fields("targetGraphic", _targetGraphic);
  fields("pressedColor", _pressedColor);
  fields("disabledColor", _disabledColor);
  fields("pressedSprite", _pressedSprite);
  fields("disabledSprite", _disabledSprite);
  fields("touchMargin", _touchMargin);
}

void Selectable::Methods(MethodList& methods) {
  Widget::Methods(methods);
  methods("SetInteractable", this, &Selectable::SetInteractable);
}

void Selectable::OnEnable() { Show(DueLook(), 0); }

void Selectable::OnLateUpdate() {
  if (const Look due = DueLook(); due != _look) Show(due, kFadeSeconds);
}

// No fade, so the control is back to normal before it is next shown.
void Selectable::OnDisable() {
  _finger.reset();
  Show(Look::Normal, 0);
}

Selectable::Look Selectable::DueLook() const {
  // Goes before the press: a control disabled under a finger looks disabled, though the finger
  // stays recorded until its up.
  if (!AcceptsInput()) return Look::Disabled;
  return IsPressed() ? Look::Pressed : Look::Normal;
}

void Selectable::Show(Look look, float seconds) {
  _look = look;
  const auto graphic = TargetGraphic();
  if (!graphic) return;

  Color tint;
  Ref<Sprite> sprite;
  if (look == Look::Pressed) std::tie(tint, sprite) = std::tie(_pressedColor, _pressedSprite);
  if (look == Look::Disabled) std::tie(tint, sprite) = std::tie(_disabledColor, _disabledSprite);

  const auto image = graphic.As<Image>();
  if (image) image->SetOverrideSprite(sprite);
  // A sprite for the look replaces its tint, so the two do not add up. A graphic that is not an
  // image gets the tint even if a sprite is set.
  graphic->FadeTint(image && sprite ? Color() : tint, seconds);
}

}  // namespace miravo
