/*
 * Tests boxes against each other and against rays, and tells Physics which colliders are enabled.
 * Overlaps works in world space, where WorldBox reduces both boxes to a centre and three half
 * edges. Raycast instead brings the ray into the box's own space, where the faces line up with the
 * axes.
 */
#include "platform/scene/physics/BoxCollider.h"

#include <limits>

#include "platform/scene/physics/Physics.h"

namespace miravo {
namespace {

/// A box in the world, which an uneven scale further up may have sheared.
struct WorldBox {
  explicit WorldBox(const BoxCollider& box)
      : center(box.GetTransform().TransformPoint(box.center)),
        halfEdges(box.GetTransform().LocalToWorld()) {
    for (int axis = 0; axis < 3; ++axis) halfEdges[axis] *= box.size[axis] / 2;
  }

  // Half the box's extent along the axis, times the axis's length: the sum of the projections of
  // the three half edges.
  float Reach(Vec3 axis) const { return glm::dot(glm::abs(axis * halfEdges), Vec3(1)); }

  Vec3 center;
  glm::mat3 halfEdges;
};

}  // namespace

bool BoxCollider::Overlaps(const BoxCollider& other) const {
  const WorldBox a(*this);
  const WorldBox b(other);
  const auto separates = [&](Vec3 edge1, Vec3 edge2) {
    const Vec3 axis = glm::cross(edge1, edge2);
    // The axis needs no unit length, since both sides grow with it. Take unit cubes 1.5 apart in
    // x: half edges along y and z give an axis of length 0.25, and 0.375 > 0.125 + 0.125 separates
    // them. Boxes that just touch overlap, and parallel edges give a zero axis, which separates
    // nothing.
    return std::abs(glm::dot(b.center - a.center, axis)) > a.Reach(axis) + b.Reach(axis);
  };
  // Two boxes are apart exactly when a plane along two of their six edges lies between them.
  const Vec3 edges[] = {a.halfEdges[0], a.halfEdges[1], a.halfEdges[2],
                        b.halfEdges[0], b.halfEdges[1], b.halfEdges[2]};
  for (int first = 0; first < 6; ++first) {
    for (int second = 0; second < first; ++second) {
      if (separates(edges[first], edges[second])) return false;
    }
  }
  return true;
}

std::optional<float> BoxCollider::Raycast(const Ray& ray) const {
  const Vec3 origin = GetTransform().InverseTransformPoint(ray.origin) - center;
  // Not normalised, so that a distance found here also holds along the world ray.
  const Vec3 direction = GetTransform().InverseTransformVector(ray.direction);
  const Vec3 half = glm::abs(size) / 2.0f;

  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to these faces would divide by zero. It either misses the box or sets no
    // limit on this axis.
    if (direction[axis] == 0) {
      if (std::abs(origin[axis]) > half[axis]) return std::nullopt;
      continue;
    }
    const float middle = -origin[axis] / direction[axis];
    const float spread = half[axis] / std::abs(direction[axis]);
    // The ray is inside the box from the last entry to the first exit. From -3 with direction 1
    // and half size 0.5, middle is 3 and the span 2.5 to 3.5.
    enter = std::max(enter, middle - spread);
    leave = std::min(leave, middle + spread);
  }
  return enter >= 0 && enter <= leave ? std::optional(enter) : std::nullopt;
}

void BoxCollider::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("center", center);
  fields("size", size);
  fields("isTrigger", isTrigger);
}

void BoxCollider::OnEnable() { AppWide<Physics>().Add(*this); }

// Physics holds plain pointers, so a collider has to leave its lists before it is destroyed.
void BoxCollider::OnDisable() { AppWide<Physics>().Remove(*this); }

}  // namespace miravo
