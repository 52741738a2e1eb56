#pragma once

#include "platform/widgets/canvas/Canvas.h"

namespace miravo {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };

/// Chooses how many pixels a unit of the root canvas on its object covers. By default the canvas is
/// at least as wide and as high as the reference size, turned as the screen is.
class CanvasScaler : public Component {
 public:
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceSize{390, 700};
  /// If set, 0 makes the width the reference's, 1 the height, and the rest lies between.
  std::optional<float> match;
  /// For a constant pixel size, and for a canvas in the world, whose text it makes sharper.
  float scaleFactor = 1;
  /// For a constant physical size.
  float unitsPerInch = 160;

  /// The canvas calls this before each layout.
  virtual void Apply(Canvas& canvas);

  void Fields(FieldList& fields) override;

 protected:
  /// The factor that the scale mode gives on a screen of this size.
  float ScaleFactorFor(Vec2 pixelSize) const;

  void OnEnable() override;
};

}  // namespace miravo
