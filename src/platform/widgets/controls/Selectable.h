#pragma once

#include <optional>

#include "platform/widgets/graphics/Image.h"
#include "platform/widgets/input/PointerHandlers.h"

namespace miravo {

/// A control that can be pressed and disabled, and that shows it by tinting a graphic and perhaps
/// swapping its sprite. Its whole rectangle catches fingers, and one finger at a time presses it.
class Selectable : public Widget, public IPressHandler {
 public:
  /// The control's own setting.
  bool IsInteractable() const { return _isInteractable; }
  void SetInteractable(bool isInteractable);
  /// Whether it is running and interactable, and no canvas group above forbids it.
  bool AcceptsInput() const;
  bool IsPressed() const { return _finger.has_value(); }

  /// The one that the template names, or else the first on the own object.
  Ref<Graphic> TargetGraphic() const;

  bool CatchesTouchAt(Vec2 point) const override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

  void Fields(FieldList& fields) override;
  void Methods(MethodList& methods) override;

 protected:
  static constexpr float kFadeSeconds = 0.1f;

  /// The finger that pressed the control has tapped it, and it accepts input.
  virtual void OnClicked() {}
  bool IsPressedBy(const PointerEvent& event) const { return _finger == event.finger; }

  void OnEnable() override;
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  enum class Look { Normal, Pressed, Disabled };

  Look DueLook() const;
  void Show(Look look, float seconds);

  bool _isInteractable = true;
  Ref<Graphic> _targetGraphic;
  Color _pressedColor{0.8f, 0.8f, 0.8f, 1};
  Color _disabledColor{0.8f, 0.8f, 0.8f, 0.5f};
  Ref<Sprite> _pressedSprite;
  Ref<Sprite> _disabledSprite;
  float _touchMargin = 0;

  Look _look = Look::Normal;
  std::optional<int> _finger;
  /// The finger whose up has just ended the press, and whose click may follow.
  std::optional<int> _liftedFinger;
};

}  // namespace miravo
