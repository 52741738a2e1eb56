#pragma once

#include "platform/render/drawing/Camera.h"
#include "platform/render/drawing/Drawable.h"
#include "platform/widgets/canvas/CanvasBatcher.h"

namespace miravo {

enum class RenderMode {
  /// Over the whole screen, after every camera.
  Overlay,
  /// Fills its camera's view at the plane distance. Without a camera it is an overlay.
  Camera,
  /// A rectangle in the scene, which every camera that has its layer sees.
  World,
};

/// Draws the graphics on and below its object, parents first and children in their order.
///
/// A canvas below another is a part of that and takes its mode, camera and scale. Disabling it
/// hides what is below it. With `overrideSorting` it is drawn by its own sorting order, free of the
/// masks above it.
class Canvas final : public Widget, private Drawable {
 public:
  RenderMode renderMode = RenderMode::Overlay;
  /// In the world, it is the camera through which fingers reach the canvas: by default the main
  /// one.
  Ref<Camera> worldCamera;
  float planeDistance = 10;
  /// Higher is drawn later. Among a camera's canvases of equal order, the nearer is.
  int sortingOrder = 0;
  bool overrideSorting = false;

  /// The topmost canvas above, or this one.
  const Canvas& Root() const;
  bool IsRoot() const { return &Root() == this; }
  bool SortsItself() const { return overrideSorting || IsRoot(); }

  // These are the root's.

  /// Pixels per unit.
  float ScaleFactor() const { return Root()._scaleFactor; }
  /// Of the screen, or of the camera's target.
  Vec2 PixelSize() const;
  /// Empty for an overlay.
  Ref<Camera> EventCamera() const;
  bool IsOverlay() const;

  /// For a scaler. Anything but a positive number is ignored.
  void SetScaleFactor(float scaleFactor);
  /// Has a root run its scaler and cover its screen now, as it does before every layout.
  void Fit();

  DrawPlace Place() const override;
  /// How many draws the last frame's graphics took.
  int DrawCount() const { return _batcher.DrawCount(); }

  void Fields(FieldList& fields) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;

 private:
  friend class CanvasSystem;

  void Draw(DrawContext& context) override;
  void CoverScreen();
  void StopCoveringScreen();

  float _scaleFactor = 1;
  bool _coversScreen = false;
  DrawList _list;
  CanvasBatcher _batcher;
};

}  // namespace miravo
