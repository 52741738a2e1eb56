#pragma once

#include "platform/render/objects/SpriteRenderer.h"
#include "platform/scene/templates/Wiring.h"
#include "platform/widgets/input/PointerHandlers.h"

namespace miravo {

/// The events of a `SpriteButton`, wired on the template.
struct SpriteButtonEvents {
  WiredEvent<> OnTouchDown;
  WiredEvent<> OnClicked;
  WiredEvent<> OnTouchUp;
  WiredEvent<> OnDisabled;
  WiredEvent<> OnEnabled;

  MIRAVO_FIELDS(OnTouchDown, OnClicked, OnTouchUp, OnDisabled, OnEnabled)
};

/// A button made of a sprite in the scene rather than on a canvas: a camera with a
/// `PhysicsRaycaster` sends it fingers through a box collider, which it adds when its object has
/// none. It shows whether it is pressed or disabled by its tint and, when the template gives them,
/// by its sprites.
///
/// A change of interactability raises `OnEnabled` or `OnDisabled` once, whether it comes through
/// `SetInteractable` or from the field being written directly, as an animation or an editor does.
class SpriteButton : public Component, public IPressHandler {
 public:
  bool interactable = true;
  /// The one on the own object unless the template names another.
  Ref<SpriteRenderer> spriteRenderer;
  /// The renderer's sprite at start unless the template gives one.
  Ref<Sprite> normalSprite;
  Ref<Sprite> pressedSprite;
  Ref<Sprite> disabledSprite;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.8f, 0.8f, 0.8f, 1};
  Color disabledColor{0.5f, 0.5f, 0.5f, 1};
  SpriteButtonEvents buttonEvents;

  bool Interactable() const { return interactable; }
  void SetInteractable(bool value);
  bool IsPressed() const { return _isPressed; }

  /// Raises down, click and up, in that order, without a change of look; nothing when the button is
  /// not interactable.
  void SimulateClick();

  /// A press accepted before the button became non-interactable stays a press until an up that
  /// comes while it is interactable again.
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

  void Fields(FieldList& fields) override;
  void Methods(MethodList& methods) override;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void UpdateVisualState();
  void RaiseInteractabilityChange();

  bool _isPressed = false;
  bool _wasInteractable = true;
};

}  // namespace miravo
