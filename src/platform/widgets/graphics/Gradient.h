#pragma once

#include "platform/widgets/graphics/Graphic.h"

namespace miravo {

/// Multiplies the colour of the graphic on its object by one that runs from top to bottom, or from
/// left to right.
class Gradient final : public Widget, public IMeshModifier {
 public:
  void ModifyMesh(WidgetMesh& mesh) override;

  void Fields(FieldList& fields) override;
  void OnFieldsChanged() override;

 protected:
  void OnEnable() override { MarkGraphicDirty(); }
  void OnDisable() override { MarkGraphicDirty(); }

 private:
  struct Ramp {
    Color from;
    Color to;
    bool horizontal = false;

    bool operator==(const Ramp&) const = default;
  };

  void MarkGraphicDirty() const;

  Ramp _ramp;
  Ramp _seenRamp;
};

}  // namespace miravo
