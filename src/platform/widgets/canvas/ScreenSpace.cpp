/*
 * Converts between the screen and a rectangle's own plane, in both directions. With no camera,
 * world coordinates are taken as pixels.
 */
#include "platform/widgets/canvas/ScreenSpace.h"

#include "platform/widgets/canvas/Canvas.h"

namespace miravo {

std::optional<Vec2> ScreenToLocal(const RectTransform& rect, Vec2 screenPoint,
                                  const Ref<Camera>& camera) {
  const Ray ray = camera ? camera->ScreenPointToRay(screenPoint) : Ray{Vec3(screenPoint, 0)};
  // Solves origin + x * right + y * up = ray.At(distance), which needs no scale in z.
  const Mat4& toWorld = rect.GetTransform().LocalToWorld();
  const glm::mat3 system(Vec3(toWorld[0]), Vec3(toWorld[1]), -ray.direction);
  // A plane seen edge-on, or a scale of zero, has no single solution.
  if (!std::isnormal(glm::determinant(system))) return std::nullopt;
  // The solution's x and y are the point on the plane, and z is the distance along the ray, which
  // is negative behind the camera.
  const Vec3 solution = glm::inverse(system) * (ray.origin - Vec3(toWorld[3]));
  if (camera && solution.z < 0) return std::nullopt;
  return Vec2(solution);
}

std::optional<Rect> ScreenRectOf(const RectTransform& rect) {
  const auto canvas = rect.Owner().GetComponentInParent<Canvas>();
  const auto camera = canvas ? canvas->EventCamera() : nullptr;
  if (!canvas || (!camera && !canvas->IsOverlay())) return std::nullopt;

  Vec2 min(std::numeric_limits<float>::max());
  Vec2 max = -min;
  // All four corners are needed, as the rectangle may be turned or seen in perspective.
  for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
    const Vec3 world = rect.GetTransform().TransformPoint({Lerp(rect.GetRect(), corner), 0});
    const Vec3 seen = camera ? camera->WorldToScreenPoint(world) : world;
    if (camera && seen.z <= 0) return std::nullopt;
    min = glm::min(min, Vec2(seen));
    max = glm::max(max, Vec2(seen));
  }
  return Rect::Between(min, max);
}

}  // namespace miravo
