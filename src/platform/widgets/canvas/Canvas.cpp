/*
 * Sizes and places a canvas and tells the renderer where it belongs. Mode, camera and scale are
 * read from the root, found by walking up the parents, so a nested canvas follows it. Fit runs the
 * scaler and then has a root outside the world cover the screen or its camera's view, driving its
 * rectangle and transform until StopCoveringScreen gives them back.
 */
#include "platform/widgets/canvas/Canvas.h"

#include "platform/render/Screen.h"
#include "platform/widgets/canvas/CanvasScaler.h"
#include "platform/widgets/canvas/CanvasSystem.h"

namespace miravo {

const Canvas& Canvas::Root() const {
  const auto parent = Owner().Parent();
  const auto above = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
  return above ? above->Root() : *this;
}

Vec2 Canvas::PixelSize() const {
  const auto camera = EventCamera();
  return camera ? camera->PixelSize() : AppWide<Screen>().Size();
}

Ref<Camera> Canvas::EventCamera() const {
  const Canvas& root = Root();
  if (root.renderMode == RenderMode::Overlay) return nullptr;
  // In camera mode a missing worldCamera is returned as null, which makes the canvas an overlay;
  // only in the world does the main camera stand in.
  return root.worldCamera || root.renderMode == RenderMode::Camera ? root.worldCamera
                                                                   : Camera::Main();
}

bool Canvas::IsOverlay() const { return Root().renderMode != RenderMode::World && !EventCamera(); }

void Canvas::SetScaleFactor(float scaleFactor) {
  // Zero, infinity and NaN are not normal numbers, so CoverScreen can divide by the factor.
  if (std::isnormal(scaleFactor) && scaleFactor > 0) _scaleFactor = scaleFactor;
}

void Canvas::Fit() {
  if (!IsRoot()) return StopCoveringScreen();
  if (renderMode == RenderMode::World) StopCoveringScreen();
  // The scaler goes before CoverScreen, which works from the scale factor.
  if (auto* const scaler = FindRunning<CanvasScaler>(Owner())) scaler->Apply(*this);
  if (renderMode != RenderMode::World) CoverScreen();
}

DrawPlace Canvas::Place() const {
  const Canvas& root = Root();
  return {.isOverlay = IsOverlay(),
          .layer = Owner().Layer(),
          .onlyCamera = root.renderMode == RenderMode::Camera ? root.worldCamera.Get() : nullptr,
          .sortingOrder = sortingOrder,
          .center = root.GetTransform().Position()};
}

void Canvas::Fields(FieldList& fields) {
  Widget::Fields(fields);
  fields("renderMode", renderMode);
  fields("worldCamera", worldCamera);
  fields("planeDistance", planeDistance);
  fields("sortingOrder", sortingOrder);
  fields("overrideSorting", overrideSorting);
}

void Canvas::OnEnable() {
  AppWide<CanvasSystem>().Add(*this);
  Show();
  Fit();
}

void Canvas::OnDisable() {
  AppWide<CanvasSystem>().Remove(*this);
  Hide();
  _list.Clear();
  _batcher.Clear();
}

void Canvas::OnParentChanged() {
  // A disabled canvas that has come under another still gives up covering the screen; a disabled
  // root is left alone.
  if (IsActiveAndEnabled() || !IsRoot()) Fit();
}

void Canvas::Draw(DrawContext& context) {
  _batcher.Draw(context, Root().GetTransform().LocalToWorld());
}

void Canvas::CoverScreen() {
  _coversScreen = true;
  // A screen of 1080 by 1920 pixels at factor 3 gives 360 by 640 units, and a middle pivot puts an
  // overlay at (540, 960).
  const Vec2 size = PixelSize() / _scaleFactor;
  const Vec2 pivot = GetRectTransform().Pivot();
  Vec3 position(PixelSize() * pivot, 0);
  Quat rotation;
  float scale = _scaleFactor;
  if (const auto camera = EventCamera()) {
    const auto corners = camera->FrustumCorners(planeDistance);
    position = camera->ViewportToWorldPoint({pivot, planeDistance});
    rotation = camera->GetTransform().Rotation();
    // The edge between these corners is taken as the view's height: 6.4 world units over a size of
    // 640 give a scale of 0.01.
    scale = glm::distance(corners[0], corners[1]) / size.y;
  }

  GetRectTransform().DriveSize(size);
  GetTransform().SetPosition(position);
  GetTransform().SetRotation(rotation);
  GetTransform().SetScale(Vec3(scale));
}

void Canvas::StopCoveringScreen() {
  // Acts only once after covering; otherwise each Fit would reset the placement of a canvas in the
  // world.
  if (!std::exchange(_coversScreen, false)) return;
  GetTransform().ResetLocal();
  GetRectTransform().StopDriving();
}

}  // namespace miravo
