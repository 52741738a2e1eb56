#pragma once

#include "platform/scene/templates/Wiring.h"
#include "platform/widgets/controls/Selectable.h"

namespace miravo {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// Picks a number, or shows progress when it is not interactable. It stretches its fill and moves
/// its handle within the rectangles above them. A fill that is a filled image is filled instead.
class Slider : public Selectable, public IDragHandler {
 public:
  WiredEvent<float> OnValueChanged;

  float Value() const { return _value; }
  /// Both keep the value within the range.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  /// From 0 at the least value to 1 at the greatest.
  float NormalizedValue() const;

  float MinValue() const { return _minValue; }
  float MaxValue() const { return _maxValue; }
  /// Notifies if that moves the value.
  void SetRange(float minValue, float maxValue);

  /// The value jumps to the finger, unless that is on the handle.
  void OnPointerDown(const PointerEvent& event) override;
  DragClaim ClaimDrag(Vec2 way) const override;
  bool DragsAtOnce() const override { return IsPressed(); }
  void OnDrag(const PointerEvent& event) override;

  void Fields(FieldList& fields) override;
  void OnFieldsChanged() override { SetValueWithoutNotify(_value); }
  void Methods(MethodList& methods) override;

 private:
  Axis Along() const;
  bool IsReversed() const;
  /// The fraction of the track under the finger, from its left or its bottom.
  std::optional<float> FractionAt(const PointerEvent& event) const;
  float HandleFraction() const;
  void ShowValue();

  float _value = 0;
  float _minValue = 0;
  float _maxValue = 1;
  bool _wholeNumbers = false;
  SliderDirection _direction = SliderDirection::LeftToRight;
  Ref<RectTransform> _fill;
  Ref<RectTransform> _handle;
  /// From the handle's place to the finger that took hold of it.
  float _grip = 0;
};

}  // namespace miravo
