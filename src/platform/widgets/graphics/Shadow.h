#pragma once

#include "platform/widgets/graphics/Graphic.h"

namespace miravo {

/// Draws the graphic on its object a second time, below itself, moved by `distance` and in one
/// colour whose opacity each vertex scales by its own. It keeps a light text legible over a light
/// picture.
class Shadow final : public Widget, public IMeshModifier {
 public:
  void ModifyMesh(WidgetMesh& mesh) override;

  void Fields(FieldList& fields) override;
  void OnFieldsChanged() override;

 protected:
  void OnEnable() override { MarkGraphicDirty(); }
  void OnDisable() override { MarkGraphicDirty(); }

 private:
  struct Look {
    Color color{0, 0, 0, 0.5f};
    /// In the graphic's own units, y up.
    Vec2 distance{1, -1};

    bool operator==(const Look&) const = default;
  };

  void MarkGraphicDirty() const;

  Look _look;
  Look _seenLook;
  WidgetMesh _own;
};

}  // namespace miravo
