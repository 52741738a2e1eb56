/*
 * Turns a finger's place on a track into a value, and the value into anchors or a fill amount.
 * Places are fractions from the left or the bottom, and a reversed direction is mirrored on the
 * way in and out. Presses and drags end in SetValue, which keeps the value in range, refreshes the
 * parts and notifies of a change.
 */
#include "platform/widgets/controls/Slider.h"

#include "platform/widgets/canvas/ScreenSpace.h"

namespace miravo {
namespace {

void SetAnchorsAlong(RectTransform& rect, Axis axis, float min, float max) {
  Vec2 anchorMin = rect.AnchorMin();
  Vec2 anchorMax = rect.AnchorMax();
  anchorMin[axis] = min;
  anchorMax[axis] = max;
  rect.SetAnchors(anchorMin, anchorMax);
}

}  // namespace

void Slider::SetValue(float value) {
  const float before = _value;
  SetValueWithoutNotify(value);
  // Compares the value after clamping, so setting 3 on a slider that is already at its maximum of
  // 1 raises nothing.
  if (_value != before) OnValueChanged.Raise(_value);
}

void Slider::SetValueWithoutNotify(float value) {
  // Rounds before it clamps, so the ends win even if they are fractions: with a maximum of 3.5,
  // 3.8 becomes 4 and then 3.5. Should the minimum exceed the maximum, the minimum wins.
  _value = std::max(_minValue, std::min(_wholeNumbers ? std::round(value) : value, _maxValue));
  ShowValue();
}

float Slider::NormalizedValue() const {
  return _maxValue > _minValue ? (_value - _minValue) / (_maxValue - _minValue) : 0;
}

void Slider::SetRange(float minValue, float maxValue) {
  _minValue = minValue;
  _maxValue = maxValue;
  SetValue(_value);
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  // The base call records the finger, so this turns away a second finger and a press that was
  // refused.
  if (!IsPressedBy(event)) return;
  const auto onHandle =
      _handle ? ScreenToLocal(*_handle, event.position, event.camera) : std::nullopt;
  if (onHandle && _handle->GetRect().Contains(*onHandle)) {
    // Keeps the handle from jumping to the finger's centre. Taken at 0.53 while the handle is at
    // 0.5, the grip is 0.03, and a drag to 0.63 puts the handle at 0.6.
    _grip = FractionAt(event).value_or(HandleFraction()) - HandleFraction();
  } else {
    _grip = 0;
    OnDrag(event);
  }
}

DragClaim Slider::ClaimDrag(Vec2) const {
  return IsPressed() ? DragClaim::Wanted : DragClaim::None;
}

void Slider::OnDrag(const PointerEvent& event) {
  const auto fraction = IsPressedBy(event) && AcceptsInput() ? FractionAt(event) : std::nullopt;
  if (!fraction) return;
  const float held = *fraction - _grip;
  // Beyond the track the fraction leaves 0 to 1 and the lerp overshoots, which SetValue clamps.
  // Reversed, 0.25 on a range from 0 to 10 gives 7.5.
  SetValue(std::lerp(_minValue, _maxValue, IsReversed() ? 1 - held : held));
}

void Slider::Fields(FieldList& fields) {
  Selectable::Fields(fields);
  fields("value", _value);
  fields("minValue", _minValue);
  fields("maxValue", _maxValue);
  fields("wholeNumbers", _wholeNumbers);
  fields("direction", _direction);
  fields("fill", _fill);
  fields("handle", _handle);
  fields("onValueChanged", OnValueChanged);
}

void Slider::Methods(MethodList& methods) {
  Selectable::Methods(methods);
  methods("SetValue", this, &Slider::SetValue);
}

Axis Slider::Along() const {
  // Relies on the order of SliderDirection, where the two horizontal directions come first.
  return _direction < SliderDirection::BottomToTop ? kHorizontal : kVertical;
}

bool Slider::IsReversed() const {
  return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
}

std::optional<float> Slider::FractionAt(const PointerEvent& event) const {
  const auto& part = _handle ? _handle : _fill;
  // The track is the rectangle above the handle, or above the fill if there is no handle. Without
  // either, the slider's own serves.
  const RectTransform& track = part && part->Above() ? *part->Above() : GetRectTransform();
  const auto point = ScreenToLocal(track, event.position, event.camera);
  if (!point || track.Size()[Along()] <= 0) return std::nullopt;
  return (*point - track.GetRect().Min())[Along()] / track.Size()[Along()];
}

float Slider::HandleFraction() const {
  return IsReversed() ? 1 - NormalizedValue() : NormalizedValue();
}

void Slider::ShowValue() {
  const float at = HandleFraction();
  // Equal anchors pin the handle to one point of the track.
  if (_handle) SetAnchorsAlong(*_handle, Along(), at, at);
  if (!_fill) return;
  const auto image = _fill->Owner().GetComponent<Image>();
  if (image && image->GetImageType() == ImageType::Filled) {
    image->SetFillAmount(NormalizedValue());
  } else {
    // The fill reaches from the end where the value is least to the handle: at a value of 0.3 from
    // 0 to 0.3, or reversed from 0.7 to 1.
    SetAnchorsAlong(*_fill, Along(), IsReversed() ? at : 0, IsReversed() ? 1 : at);
  }
}

}  // namespace miravo
