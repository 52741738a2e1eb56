#pragma once

#include "platform/widgets/Widget.h"

namespace miravo {

/// Cuts what is on and below its object to its rectangle, for the eye and for fingers. It costs
/// nothing to draw, so prefer it to `Mask`.
class RectMask final : public Widget {};

/// Cuts what is below its object to the shape of the graphic on it. A `RoundedImage` gives a smooth
/// edge; a sprite cuts where it is less than half opaque.
class Mask final : public Widget {
 public:
  bool showGraphic = true;

  void Fields(FieldList& fields) override {
    Widget::Fields(fields);
    fields("showGraphic", showGraphic);
  }
};

}  // namespace miravo
