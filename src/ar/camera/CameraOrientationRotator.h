#pragma once

#include <cstdint>

#include "platform/render/Screen.h"
#include "platform/scene/Component.h"

namespace miravo {

class Camera;
class Text;

/// Bits of what is done to a projection: 1 negates its first column's top two entries (a
/// horizontal flip), 2 its second column's (a vertical flip), and 4 swaps the two (x for y).
enum class TransformOperation : uint8_t {
  None = 0,
  FlipHorizontally = 1,
  FlipVertically = 2,
  FlipAll = 3,
  RotateCW = 4,
  RotateCCW = 7,
};

/// Turns or mirrors the projection of the camera on its object, so that its picture is drawn for
/// the configured screen orientation while the screen is in another; with `RenderOnly`, only
/// during that camera's own renders. A mirrored picture also has the triangles' culling swapped
/// while it renders.
class CameraOrientationRotator : public Component {
 public:
  /// Swaps when bit 4 is set, then negates by bits 1 and 2.
  static Mat4 Transform(TransformOperation operation, Mat4 matrix);

  ScreenOrientation Orientation() const { return orientation; }
  void SetOrientation(ScreenOrientation value);
  bool FlipHorizontally() const { return flipHorizontally; }
  void SetFlipHorizontally(bool value);
  bool FlipVertically() const { return flipVertically; }
  void SetFlipVertically(bool value);
  bool RenderOnly() const { return renderOnly; }
  void SetRenderOnly(bool value);

  /// For the screen's orientation now.
  TransformOperation Operation() const;

  void Fields(FieldList& fields) override;

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateProjectionMatrix();
  void OnBeginCamera(Camera& rendered);
  void OnEndCamera(Camera& rendered);
  bool IsLive() const { return IsActiveAndEnabled(); }

  ScreenOrientation orientation = ScreenOrientation::AutoRotation;
  bool flipHorizontally = false;
  bool flipVertically = false;
  bool renderOnly = false;
  Ref<Text> debugText;

  Ref<miravo::Camera> camera;
  bool shouldFlipCulling = false;
  /// While this camera renders: the culling inversion before it began. Kept by each component,
  /// which restores it in its own end-of-render handler, so that no table outlives the cameras.
  std::optional<bool> cullingBefore;
};

}  // namespace miravo
