/*
 * Fits a world-space canvas to a camera's view, and flips a camera's picture while it renders. The
 * scaler measures the view at the near and far planes, blends the two by the plane distance, and
 * takes the canvas's size, position, rotation and scale from the result. The mirror works through
 * the pipeline's two camera events: the begin handler changes the projection and the culling and
 * notes the old culling in an app-wide record, and the end handler uses that record to undo them.
 */
#include "ui/controls/CameraHelpers.h"

#include "platform/core/loop/AppWide.h"
#include "platform/render/drawing/RenderPipeline.h"
#include "platform/widgets/canvas/Canvas.h"

namespace miravo {

void CustomProjectedCameraCanvasScaler::SetPlaneDistance(float distance) {
  _planeDistance = std::clamp(distance, 0.f, 1.f);
}

CustomProjectedCameraCanvasScaler::CameraInfo CustomProjectedCameraCanvasScaler::GatherCameraInfo(
    const Camera& camera) {
  // While the camera's default projection is in force the product is the identity, and the pixels
  // come through unchanged. A projection that magnifies x twofold halves the width, 1920 to 960.
  // The absolute value below drops the sign that a mirrored projection brings in.
  const glm::mat3 toCurrent(glm::inverse(camera.Projection()) * camera.DefaultProjection());
  const Vec2 pixels = camera.PixelSize();
  return {.transform = &camera.GetTransform(),
          .nearPlane = camera.nearPlane,
          .farPlane = camera.farPlane,
          .actualSize = glm::abs(Vec2(toCurrent * Vec3(pixels, 1)))};
}

CustomProjectedCameraCanvasScaler::CornerAndCenter
CustomProjectedCameraCanvasScaler::GetFrustomCornerAndCenter(const Camera& camera, float distance) {
  // In the camera's own space: bottom left, top left, top right, bottom right.
  const auto corners = camera.FrustumCorners(distance);
  // Corners 0 and 2 lie opposite each other, so their midpoint is the middle of the view at that
  // depth.
  const Transform& eye = camera.GetTransform();
  return {.corner = eye.TransformPoint(corners[0]),
          .center = eye.TransformPoint((corners[0] + corners[2]) * 0.5f)};
}

void CustomProjectedCameraCanvasScaler::Apply(Canvas& canvas) {
  CanvasScaler::Apply(canvas);
  const Ref<Camera>& camera = canvas.worldCamera;
  if (canvas.renderMode != RenderMode::World || !camera || !canvas.IsRoot()) return;

  const CameraInfo info = GatherCameraInfo(*camera);
  const CornerAndCenter nearest = GetFrustomCornerAndCenter(*camera, info.nearPlane);
  const CornerAndCenter farthest = GetFrustomCornerAndCenter(*camera, info.farPlane);
  const float t = _planeDistance;
  const Vec3 center = glm::mix(nearest.center, farthest.center, t);
  const Quat rotation = info.transform->Rotation();

  // The scale mode counts in the camera's pixels, as it would in the screen's on an overlay.
  canvas.SetScaleFactor(ScaleFactorFor(info.actualSize));
  const Vec2 size = info.actualSize / canvas.ScaleFactor();
  // The line through the corners meets the plane at that depth in its corner: the canvas's
  // diagonal spans the view's there.
  const Vec3 corner = glm::mix(nearest.corner, farthest.corner, t);
  const Vec2 half(glm::inverse(rotation) * (corner - center));
  // The view's diagonal in world units over the canvas's in its own units: a half of (4, 3) and a
  // size of (800, 600) give 2 * 5 / 1000 = 0.01. A size of zero length would divide by zero, so it
  // takes 1.
  const float scale = glm::length(size) > 0 ? 2 * glm::length(half) / glm::length(size) : 1;

  RectTransform& rect = canvas.GetRectTransform();
  rect.SetAnchors(Vec2(0), Vec2(1));
  rect.SetPivot(Vec2(0.5f));
  rect.DriveSize(size);
  Transform& placed = canvas.GetTransform();
  placed.SetPosition(center);
  placed.SetRotation(rotation);
  placed.SetLocalScale(Vec3(scale));
  canvas.planeDistance = std::lerp(info.nearPlane, info.farPlane, t);
}

void CustomProjectedCameraCanvasScaler::Fields(FieldList& fields) {
  CanvasScaler::Fields(fields);
  fields("planeDistance", _planeDistance);
}

struct Mirror::Flipped {
  std::map<const Camera*, bool> flippedCameras;
  Object watcher;

  Flipped() {
    AppWide<RenderPipeline>().OnEndCamera.Add(&watcher,
                                              [](Camera& camera) { AfterRender(camera); });
  }
};

Mirror::Flipped& Mirror::FlippedCameras() { return AppWide<Flipped>(); }

void Mirror::OnEnable() {
  // Called for its effect, not its result: the record and its end-of-render subscription exist
  // before this mirror hears a begin.
  FlippedCameras();
  AppWide<RenderPipeline>().OnBeginCamera.Add(this, &Mirror::BeforeRender);
}

// A render under way still ends as it began: the end of it is heard for the whole class.
void Mirror::OnDisable() {
  AppWide<RenderPipeline>().OnBeginCamera.Remove(this, &Mirror::BeforeRender);
}

void Mirror::BeforeRender(Camera& camera) {
  if (&camera != _camera.Get()) return;
  Mat4 projection = camera.Projection();
  if (flipX) projection[0][0] = -projection[0][0];
  if (flipY) projection[1][1] = -projection[1][1];
  camera.SetProjection(projection);
  bool& invert = AppWide<RenderPipeline>().invertCulling;
  FlippedCameras().flippedCameras.insert_or_assign(&camera, invert);
  // One flip reverses the winding of the triangles and two cancel out: from false with both flips
  // set, this goes to true and back to false.
  invert = (invert != flipX) != flipY;
}

void Mirror::AfterRender(Camera& camera) {
  auto& flipped = FlippedCameras().flippedCameras;
  const auto found = flipped.find(&camera);
  // The end event comes for other cameras too; one without an entry was not flipped and is left
  // alone.
  if (found == flipped.end()) return;
  const bool cullingBefore = found->second;
  flipped.erase(found);
  camera.ResetProjection();
  AppWide<RenderPipeline>().invertCulling = cullingBefore;
}

void Mirror::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("flipX", flipX);
  fields("flipY", flipY);
}

}  // namespace miravo
