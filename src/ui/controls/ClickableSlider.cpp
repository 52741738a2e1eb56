/*
 * Passes each press and release to the base slider first, then raises the matching event, and
 * lists both events as fields beside the slider's own.
 */
#include "ui/controls/ClickableSlider.h"

namespace miravo {

void ClickableSlider::OnPointerDown(const PointerEvent& event) {
  Slider::OnPointerDown(event);
  OnPointerDownAction.Raise();
}

void ClickableSlider::OnPointerUp(const PointerEvent& event) {
  Slider::OnPointerUp(event);
  OnPointerUpAction.Raise();
}

void ClickableSlider::Fields(FieldList& fields) {
  Slider::Fields(fields);
  fields("OnPointerDownAction", OnPointerDownAction);
  fields("OnPointerUpAction", OnPointerUpAction);
}

}  // namespace miravo
