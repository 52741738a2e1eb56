/*
 * Chooses an operation from the screen's orientation, the configured one and the two flips, and
 * applies it to the camera's default projection. Normally the projection stays changed while the
 * component is enabled, and setters and screen changes refresh it. In render-only mode it is set
 * as the camera's render begins and reset as it ends. The begin and end handlers also swap the
 * pipeline's shared culling flag and put it back, so other cameras are not affected.
 */
#include "ar/camera/CameraOrientationRotator.h"

#include <array>

#include "platform/core/base/Format.h"
#include "platform/render/drawing/Camera.h"
#include "platform/render/drawing/RenderPipeline.h"
#include "platform/scene/SceneObject.h"
#include "platform/widgets/text/Text.h"

namespace miravo {
namespace {

using enum TransformOperation;

/// By the screen's orientation (rows) and the configured one (columns): portrait, upside down,
/// landscape left, landscape right, and anything else.
constexpr std::array<std::array<TransformOperation, 5>, 5> kOperations{{
    {None, FlipAll, RotateCW, RotateCCW, None},
    {FlipAll, None, RotateCCW, RotateCW, None},
    {RotateCCW, RotateCW, None, FlipAll, None},
    {RotateCW, RotateCCW, FlipAll, None, None},
    {None, None, None, None, None},
}};

// Portrait is 0 and the next three values follow it; others, such as `AutoRotation`, get index 4,
// whose row and column hold only `None`.
size_t IndexOf(ScreenOrientation orientation) {
  const int index = static_cast<int>(orientation) - static_cast<int>(ScreenOrientation::Portrait);
  return index >= 0 && index < 4 ? static_cast<size_t>(index) : 4;
}

bool Has(TransformOperation operation, int bit) { return (static_cast<int>(operation) & bit) != 0; }

}  // namespace

// The swap comes first, so the negations act on the columns as swapped. With 1 and 2 on the upper
// diagonal, `RotateCW` leaves [1][0] = 1 and [0][1] = 2, and `RotateCCW` makes them -1 and -2.
Mat4 CameraOrientationRotator::Transform(TransformOperation operation, Mat4 matrix) {
  if (Has(operation, 4)) {
    std::swap(matrix[0][0], matrix[1][0]);
    std::swap(matrix[0][1], matrix[1][1]);
  }
  if (Has(operation, 1)) {
    matrix[0][0] = -matrix[0][0];
    matrix[0][1] = -matrix[0][1];
  }
  if (Has(operation, 2)) {
    matrix[1][0] = -matrix[1][0];
    matrix[1][1] = -matrix[1][1];
  }
  return matrix;
}

TransformOperation CameraOrientationRotator::Operation() const {
  const auto screen = AppWide<Screen>().Orientation();
  int bits = static_cast<int>(kOperations[IndexOf(screen)][IndexOf(orientation)]);
  // Exclusive or lets a flip cancel one from the table: `FlipAll` (3) with a horizontal flip
  // becomes 2, a vertical flip alone.
  if (flipHorizontally) bits ^= 1;
  if (flipVertically) bits ^= 2;
  return static_cast<TransformOperation>(bits);
}

void CameraOrientationRotator::SetOrientation(ScreenOrientation value) {
  orientation = value;
  // In render-only mode the next render picks the value up, and a component that is not live
  // applies it in `OnEnable` or at its next render.
  if (!renderOnly && IsLive()) UpdateProjectionMatrix();
}

void CameraOrientationRotator::SetFlipHorizontally(bool value) {
  flipHorizontally = value;
  if (!renderOnly && IsLive()) UpdateProjectionMatrix();
}

void CameraOrientationRotator::SetFlipVertically(bool value) {
  flipVertically = value;
  if (!renderOnly && IsLive()) UpdateProjectionMatrix();
}

void CameraOrientationRotator::SetRenderOnly(bool value) {
  renderOnly = value;
  if (!IsLive() || !camera) return;
  if (value) {
    camera->ResetProjection();
  } else {
    UpdateProjectionMatrix();
  }
}

void CameraOrientationRotator::UpdateProjectionMatrix() {
  if (!camera) return;
  const TransformOperation operation = Operation();
  camera->ResetProjection();
  if (operation == None) {
    shouldFlipCulling = false;
  } else {
    // Starts from the default projection, not the current one, so repeated calls do not add up.
    camera->SetProjection(Transform(operation, camera->DefaultProjection()));
    // `FlipAll` mirrors twice, which is a half turn and keeps the triangles' winding, so culling
    // stays as it is.
    shouldFlipCulling = operation != FlipAll;
  }
  if (debugText) {
    debugText->SetText(Format("{0} -> {1} ({2}{3}-Flip)\n= {4}",
                              EnumName(AppWide<Screen>().Orientation()), EnumName(orientation),
                              flipHorizontally ? 'X' : 'N', flipVertically ? 'Y' : 'N',
                              EnumName(operation)));
  }
}

void CameraOrientationRotator::OnWake() { camera = Owner().GetComponent<miravo::Camera>(); }

void CameraOrientationRotator::OnEnable() {
  auto& pipeline = AppWide<RenderPipeline>();
  pipeline.OnBeginCamera.Add(this, &CameraOrientationRotator::OnBeginCamera);
  pipeline.OnEndCamera.Add(this, &CameraOrientationRotator::OnEndCamera);
  // A phone that turns changes the operation.
  AppWide<Screen>().OnChanged.Add(this, [this] {
    if (!renderOnly) UpdateProjectionMatrix();
  });
  if (!renderOnly) UpdateProjectionMatrix();
}

void CameraOrientationRotator::OnDisable() {
  // Looked up as pointers because the pipeline or the screen may already be gone when this runs.
  if (auto* const pipeline = FindAppWide<RenderPipeline>()) {
    pipeline->OnBeginCamera.RemoveAll(this);
    pipeline->OnEndCamera.RemoveAll(this);
  }
  if (auto* const screen = FindAppWide<Screen>()) screen->OnChanged.RemoveAll(this);
  if (camera) camera->ResetProjection();
}

void CameraOrientationRotator::OnBeginCamera(Camera& rendered) {
  if (&rendered != camera.Get()) return;
  if (renderOnly) UpdateProjectionMatrix();
  // Render-only mode goes on even without a culling swap: a filled `cullingBefore` is what lets
  // `OnEndCamera` reset the projection.
  if (!shouldFlipCulling && !renderOnly) return;
  auto& pipeline = AppWide<RenderPipeline>();
  cullingBefore = pipeline.invertCulling;
  if (shouldFlipCulling) pipeline.invertCulling = !pipeline.invertCulling;
}

void CameraOrientationRotator::OnEndCamera(Camera& rendered) {
  if (&rendered != camera.Get() || !cullingBefore) return;
  // Restores the saved value instead of toggling, so the flag returns to what it was before this
  // camera.
  AppWide<RenderPipeline>().invertCulling = *cullingBefore;
  cullingBefore.reset();
  if (renderOnly) camera->ResetProjection();
}

void CameraOrientationRotator::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("orientation", orientation);
  fields("flipHorizontally", flipHorizontally);
  fields("flipVertically", flipVertically);
  fields("renderOnly", renderOnly);
  fields("debugText", debugText);
}

}  // namespace miravo
