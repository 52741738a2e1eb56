#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/core/loop/FrameLoop.h"
#include "platform/scene/physics/BoxCollider.h"

namespace miravo {

struct RaycastHit {
  Ref<BoxCollider> collider;
  Vec3 point;
  float distance = 0;
};

/// Knows the enabled colliders: `AppWide<Physics>()`.
///
/// At each fixed step it tests every pair of which one is a trigger and one has a rigid body, and
/// tells the components of both objects when an overlap begins or ends. A collider that is disabled
/// just drops out of its overlaps, with no exit.
class Physics : public Object {
 public:
  Physics();

  /// The nearest collider along the ray.
  std::optional<RaycastHit> Raycast(const Ray& ray) const;
  /// Whether the two were told that their overlap began, and not yet that it ended. A pair that
  /// overlaps since the last step is not yet touching: it will be told at the next.
  bool AreTouching(const BoxCollider& a, const BoxCollider& b) const;

 private:
  friend class BoxCollider;
  using Pair = std::pair<BoxCollider*, BoxCollider*>;

  void Add(BoxCollider& collider);
  void Remove(BoxCollider& collider);
  void Step();
  static void Tell(Pair pair, void (Component::*hook)(BoxCollider&));

  std::vector<BoxCollider*> _colliders;
  std::vector<Pair> _overlaps;
};

}  // namespace miravo
