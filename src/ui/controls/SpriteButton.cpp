#include "ui/controls/SpriteButton.h"

#include "platform/scene/physics/BoxCollider.h"

namespace miravo {

void SpriteButton::SetInteractable(bool value) {
  if (interactable == value) return;
  interactable = value;
  RaiseInteractabilityChange();
}

void SpriteButton::SimulateClick() {
  if (!interactable) return;
  buttonEvents.OnTouchDown.Raise();
  buttonEvents.OnClicked.Raise();
  buttonEvents.OnTouchUp.Raise();
}

void SpriteButton::OnPointerDown(const PointerEvent& /*event*/) {
  if (!interactable) return;
  _isPressed = true;
  UpdateVisualState();
  buttonEvents.OnTouchDown.Raise();
}

void SpriteButton::OnPointerUp(const PointerEvent& /*event*/) {
  if (!interactable) return;
  _isPressed = false;
  UpdateVisualState();
  buttonEvents.OnTouchUp.Raise();
}

void SpriteButton::OnPointerClick(const PointerEvent& /*event*/) {
  if (interactable) buttonEvents.OnClicked.Raise();
}

void SpriteButton::OnStart() {
  if (!spriteRenderer) spriteRenderer = Owner().GetComponent<SpriteRenderer>();
  if (!normalSprite && spriteRenderer) normalSprite = spriteRenderer->sprite;
  if (!Owner().GetComponent<BoxCollider>()) {
    const Ref<BoxCollider> collider = Owner().AddComponent<BoxCollider>();
    // The box covers the sprite as drawn, its pivot at the object's position; thin, since
    // only rays from the camera meet it.
    if (spriteRenderer && spriteRenderer->sprite) {
      const Sprite& sprite = *spriteRenderer->sprite;
      const Vec2 size = sprite.Size() / sprite.PixelsPerUnit();
      collider->size = Vec3(size.x, size.y, 0.01f);
      collider->center = Vec3((Vec2(0.5f) - sprite.Pivot()) * size, 0);
    }
  }
  UpdateVisualState();
  _wasInteractable = interactable;
}

void SpriteButton::OnUpdate() {
  // Catches the field written directly, by a clip or an editor.
  if (interactable != _wasInteractable) RaiseInteractabilityChange();
}

void SpriteButton::RaiseInteractabilityChange() {
  _wasInteractable = interactable;
  UpdateVisualState();
  (interactable ? buttonEvents.OnEnabled : buttonEvents.OnDisabled).Raise();
}

void SpriteButton::UpdateVisualState() {
  if (!spriteRenderer) return;
  const auto show = [&](Color tint, const Ref<Sprite>& sprite) {
    spriteRenderer->color = tint;
    if (sprite) spriteRenderer->sprite = sprite;
  };
  if (!interactable) {
    show(disabledColor, disabledSprite);
  } else if (_isPressed) {
    show(pressedColor, pressedSprite);
  } else {
    show(normalColor, normalSprite);
  }
}

void SpriteButton::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("interactable", interactable);
  fields("spriteRenderer", spriteRenderer);
  fields("normalSprite", normalSprite);
  fields("pressedSprite", pressedSprite);
  fields("disabledSprite", disabledSprite);
  fields("normalColor", normalColor);
  fields("pressedColor", pressedColor);
  fields("disabledColor", disabledColor);
  fields("buttonEvents", buttonEvents);
}

void SpriteButton::Methods(MethodList& methods) {
  Component::Methods(methods);
  methods("SetInteractable", this, &SpriteButton::SetInteractable);
  methods("SimulateClick", this, &SpriteButton::SimulateClick);
}

}  // namespace miravo
