#pragma once

#include "platform/widgets/graphics/Image.h"

namespace miravo {

/// Top left, top right, bottom right and bottom left. A file gives one number for all, or the four.
struct CornerRadii {
  Vec4 radii;

  /// Of the corner on these sides of the centre.
  float Towards(Vec2 side) const {
    return side.y > 0 ? (side.x > 0 ? radii[1] : radii[0]) : (side.x > 0 ? radii[2] : radii[3]);
  }
  bool operator==(const CornerRadii&) const = default;
};

MIRAVO_DECLARE_CODEC(CornerRadii);

/// An image with round corners and perhaps a border, smooth at any size. Its sprite is stretched,
/// never sliced or tiled. With a clear colour only the border is left.
///
/// Each quarter is one quad, whose vertices say how far they are from the centre of that corner's
/// circle. The shader turns that into the distance from the outline.
class RoundedImage : public Image {
 public:
  float BorderWidth() const { return _outline.borderWidth; }
  /// The border lies inside the outline.
  void SetBorderWidth(float width);

  /// The outline as it is drawn, in the own space.
  Rect OutlineRect() const { return PictureArea(); }
  CornerRadii OutlineRadii() const;
  bool Covers(Vec2 point) const override;

  void Fields(FieldList& fields) override;
  void OnFieldsChanged() override;

 protected:
  void AddPicture(WidgetMesh& mesh, const Rect& area) const override;

 private:
  struct Outline {
    CornerRadii radius{Vec4(12)};
    float borderWidth = 0;
    Color borderColor;
    /// The edge fades over this distance, half of it outside, as a shadow's does.
    float softness = 0;

    bool operator==(const Outline&) const = default;
  };

  /// Paints what lies between two depths inside the outline.
  void AddBand(WidgetMesh& mesh, const Rect& area, float from, float to, Color color) const;

  Outline _outline;
  Outline _seenOutline;
};

}  // namespace miravo
