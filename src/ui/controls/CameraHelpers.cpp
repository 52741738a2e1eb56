#include "ui/controls/CameraHelpers.h"

#include "platform/render/drawing/RenderPipeline.h"
#include "platform/widgets/canvas/Canvas.h"

namespace miravo {

void CustomProjectedCameraCanvasScaler::SetPlaneDistance(float distance) {
  _planeDistance = std::clamp(distance, 0.f, 1.f);
}

void CustomProjectedCameraCanvasScaler::Apply(Canvas& canvas) {
  CanvasScaler::Apply(canvas);
  const Ref<Camera>& camera = canvas.worldCamera;
  if (canvas.renderMode != RenderMode::World || !camera || !canvas.IsRoot()) return;

  const float distance = std::lerp(camera->nearPlane, camera->farPlane, _planeDistance);
  // What the camera sees at that depth, in its own space: bottom left to top right.
  const auto corners = camera->FrustumCorners(distance);
  const Vec2 seen = Vec2(corners[2]) - Vec2(corners[0]);
  const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
  const Vec2 size = camera->PixelSize() / canvas.ScaleFactor();
  // The canvas's diagonal spans the view's at that depth.
  const float scale = glm::length(size) > 0 ? glm::length(seen) / glm::length(size) : 1;

  const Transform& eye = camera->GetTransform();
  RectTransform& rect = canvas.GetRectTransform();
  rect.SetAnchors(Vec2(0), Vec2(1));
  rect.SetPivot(Vec2(0.5f));
  rect.DriveSize(size);
  Transform& placed = canvas.GetTransform();
  placed.SetPosition(eye.TransformPoint(centre));
  placed.SetRotation(eye.Rotation());
  placed.SetLocalScale(Vec3(scale));
  canvas.planeDistance = distance;
}

void CustomProjectedCameraCanvasScaler::Fields(FieldList& fields) {
  CanvasScaler::Fields(fields);
  fields("planeDistance", _planeDistance);
}

void Mirror::OnEnable() {
  auto& pipeline = AppWide<RenderPipeline>();
  pipeline.OnBeginCamera.Add(this, &Mirror::BeforeRender);
  pipeline.OnEndCamera.Add(this, &Mirror::AfterRender);
}

void Mirror::OnDisable() {
  auto& pipeline = AppWide<RenderPipeline>();
  pipeline.OnBeginCamera.Remove(this, &Mirror::BeforeRender);
  // A render under way still ends as it began.
  if (!_cullingBefore) pipeline.OnEndCamera.Remove(this, &Mirror::AfterRender);
}

void Mirror::BeforeRender(Camera& camera) {
  if (&camera != _camera.Get()) return;
  Mat4 projection = camera.Projection();
  if (flipX) projection[0][0] = -projection[0][0];
  if (flipY) projection[1][1] = -projection[1][1];
  camera.SetProjection(projection);
  bool& invert = AppWide<RenderPipeline>().invertCulling;
  _cullingBefore = invert;
  invert = (invert != flipX) != flipY;
}

void Mirror::AfterRender(Camera& camera) {
  if (&camera != _camera.Get() || !_cullingBefore) return;
  camera.ResetProjection();
  AppWide<RenderPipeline>().invertCulling = *std::exchange(_cullingBefore, std::nullopt);
  if (!IsActiveAndEnabled()) {
    AppWide<RenderPipeline>().OnEndCamera.Remove(this, &Mirror::AfterRender);
  }
}

void Mirror::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("flipX", flipX);
  fields("flipY", flipY);
}

}  // namespace miravo
