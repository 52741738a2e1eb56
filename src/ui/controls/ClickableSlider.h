#pragma once

#include "platform/widgets/controls/Slider.h"

namespace miravo {

/// A slider that also tells of the finger coming down and lifting, as a video scrubber needs: each
/// after the slider's own handling, so that on the down the value is already at the finger.
class ClickableSlider : public Slider {
 public:
  WiredEvent<> OnPointerDownAction;
  WiredEvent<> OnPointerUpAction;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

  void Fields(FieldList& fields) override;
};

}  // namespace miravo
