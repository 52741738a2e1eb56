/*
 * Turns a camera's fields and its object's transform into view and projection matrices, and
 * converts points between the world, the viewport and the screen with them. The aspect follows the
 * target of the moment, so the same camera gives other results during a render into another shape.
 * Enabled cameras stand in the pipeline's list, and the drawing itself is left to the renderer.
 */
#include "platform/render/drawing/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Renderer.h"

namespace miravo {
namespace {

constexpr int kLayerCount = 32;

}  // namespace

void Codec<LayerMask>::Read(const JsonReader& json, LayerMask& mask) {
  // A new mask has all layers, so it is emptied first. The list [0, 3] then gives the bits 9, a
  // repeated layer changes nothing, and an empty list leaves no layer.
  mask.bits = 0;
  for (size_t index = 0; index < json.ItemCount(); ++index) {
    mask.bits |= LayerMask::Only(json.Item(index).Integer(0, kLayerCount - 1)).bits;
  }
}

void Codec<LayerMask>::Write(JsonWriter json, const LayerMask& mask) {
  json.BeginArray();
  for (int layer = 0; layer < kLayerCount; ++layer) {
    if (mask.Has(layer)) json.AddItem().Integer(layer);
  }
}

Ref<Camera> Camera::Main() {
  const auto& cameras = AppWide<RenderPipeline>()._cameras;
  const auto main = std::ranges::find_if(cameras, &Camera::isMain);
  return main == cameras.end() ? nullptr : *main;
}

Vec2 Camera::PixelSize() const {
  // The target of a running render goes before the camera's own, so that the aspect fits the
  // picture being drawn.
  const RenderTexture* const target = _currentTarget ? _currentTarget : targetTexture.Get();
  return target ? target->Size() : AppWide<Screen>().Size();
}

float Camera::Aspect() const {
  const Vec2 size = PixelSize();
  return size.x / size.y;
}

Mat4 Camera::View() const {
  const Transform& transform = GetTransform();
  // The inverse of the object's place without its scale: the point is moved first and turned back
  // after. The conjugate is the inverse because a rotation has unit length.
  return glm::translate(glm::mat4_cast(glm::conjugate(transform.Rotation())),
                        -transform.Position());
}

Mat4 Camera::DefaultProjection() const {
  if (!orthographic) {
    return glm::perspective(glm::radians(fieldOfView), Aspect(), nearPlane, farPlane);
  }
  // With a size of 5 and an aspect of 2 the camera sees 10 to each side and 5 up and down.
  const Vec2 half = Vec2(Aspect(), 1) * orthographicSize;
  return glm::ortho(-half.x, half.x, -half.y, half.y, nearPlane, farPlane);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Vec4 seen = View() * Vec4(world, 1);
  const Vec4 clip = Projection() * seen;
  // Such a point lies in the plane of a perspective camera's eye and has no place in the picture.
  if (clip.w == 0) return {};
  // The z is the distance in the camera's space, not the clip depth, and is negative behind the
  // camera.
  return {(Vec2(clip) / clip.w + 1.0f) / 2.0f, seen.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  const Transform& transform = GetTransform();
  return transform.Position() + transform.Rotation() * ViewportToViewPoint(viewport);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  return WorldToViewportPoint(world) * Vec3(PixelSize(), 1);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  return ViewportToWorldPoint(screen / Vec3(PixelSize(), 1));
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
  // At distance 0 a perspective camera gives its eye, and an orthographic one a point straight
  // behind the other. The difference is the right direction for both.
  const Vec3 along = ViewportToViewPoint({viewport, 1}) - ViewportToViewPoint({viewport, 0});
  return {ViewportToWorldPoint({viewport, nearPlane}),
          GetTransform().Rotation() * glm::normalize(along)};
}

std::array<Vec3, 4> Camera::FrustumCorners(float distance) const {
  return {ViewportToViewPoint({0, 0, distance}), ViewportToViewPoint({0, 1, distance}),
          ViewportToViewPoint({1, 1, distance}), ViewportToViewPoint({1, 0, distance})};
}

// With z known, a projection is a linear map of x and y, however it is mirrored, turned or shifted.
Vec3 Camera::ViewportToViewPoint(Vec3 viewport) const {
  const Mat4 projection = Projection();
  // The point on the axis supplies the w at this distance and any shift of the picture. With a
  // field of view of 90 degrees, a square picture and z = 10, w is 10, so the viewport's right
  // edge becomes 10 in clip space and x = 10 in the camera's space.
  const Vec4 onAxis = projection * Vec4(0, 0, viewport.z, 1);
  const Vec2 clip = (Vec2(viewport) * 2.0f - 1.0f) * onAxis.w;
  return {glm::inverse(glm::mat2(projection)) * (clip - Vec2(onAxis)), viewport.z};
}

void Camera::RenderInto(RenderTexture& target) {
  AppWide<Renderer>().DrawCameraStack(*this, target);
}

void Camera::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("isMain", isMain);
  fields("orthographic", orthographic);
  fields("fieldOfView", fieldOfView);
  fields("orthographicSize", orthographicSize);
  fields("nearPlane", nearPlane);
  fields("farPlane", farPlane);
  fields("depth", depth);
  fields("cullingMask", cullingMask);
  fields("clearMode", clearMode);
  fields("backgroundColor", backgroundColor);
  fields("antialiasing", antialiasing);
  fields("stack", stack);
}

void Camera::OnEnable() { AppWide<RenderPipeline>()._cameras.push_back(this); }

void Camera::OnDisable() {
  // The pipeline may be gone by now, and then there is no list to leave.
  if (auto* pipeline = FindAppWide<RenderPipeline>()) std::erase(pipeline->_cameras, this);
}

}  // namespace miravo
