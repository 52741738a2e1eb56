/*
 * Finds which colliders overlap at each fixed step and reports the changes to their components.
 * BoxCollider adds and removes itself in _colliders, and _overlaps remembers the pairs that
 * touched at the last step. Step compares the two states, updates _overlaps and then lets Tell
 * call the hooks. Raycast asks the colliders directly and does not depend on a step.
 */
#include "platform/scene/physics/Physics.h"

#include <algorithm>

namespace miravo {
namespace {

bool Moves(const BoxCollider& collider) {
  return static_cast<bool>(collider.Owner().GetComponentInParent<RigidBody>());
}

bool Touch(const BoxCollider& a, const BoxCollider& b) {
  return (a.isTrigger || b.isTrigger) && a.Overlaps(b) && (Moves(a) || Moves(b));
}

}  // namespace

Physics::Physics() { AppWide<FrameLoop>().On(Stage::FixedUpdate).Add(this, &Physics::Step); }

std::optional<RaycastHit> Physics::Raycast(const Ray& ray) const {
  std::optional<RaycastHit> nearest;
  for (BoxCollider* collider : _colliders) {
    const auto distance = collider->Raycast(ray);
    // Triggers count as hits too. Of two colliders at the same distance, the one enabled earlier
    // wins.
    if (distance && (!nearest || *distance < nearest->distance)) {
      nearest = {collider, ray.At(*distance), *distance};
    }
  }
  return nearest;
}

bool Physics::AreTouching(const BoxCollider& a, const BoxCollider& b) const {
  return std::ranges::any_of(_overlaps, [&](Pair pair) {
    return (pair.first == &a && pair.second == &b) || (pair.first == &b && pair.second == &a);
  });
}

void Physics::Add(BoxCollider& collider) { _colliders.push_back(&collider); }

void Physics::Remove(BoxCollider& collider) {
  // Erasing keeps the order of the rest, so the remaining pairs in _overlaps still have their
  // earlier collider first, as Step expects when it looks them up.
  std::erase(_colliders, &collider);
  std::erase_if(_overlaps, [&](Pair p) { return p.first == &collider || p.second == &collider; });
}

void Physics::Step() {
  std::vector<Pair> ended;
  std::vector<Pair> begun;
  for (size_t second = 0; second < _colliders.size(); ++second) {
    for (size_t first = 0; first < second; ++first) {
      const Pair pair(_colliders[first], _colliders[second]);
      const bool touched = std::ranges::count(_overlaps, pair) > 0;
      // No change, no message: an overlap that lasts ten steps is told once when it begins and
      // once when it ends.
      if (Touch(*pair.first, *pair.second) == touched) continue;
      if (touched) {
        std::erase(_overlaps, ended.emplace_back(pair));
      } else {
        _overlaps.push_back(begun.emplace_back(pair));
      }
    }
  }
  // Entering first: who walks from one volume straight into the next is never outside both.
  for (const Pair& pair : begun) Tell(pair, &Component::OnTriggerEnter);
  // The hooks run after the loops because they may enable or disable colliders, which changes both
  // lists. They also see AreTouching with the whole step applied.
  for (const Pair& pair : ended) Tell(pair, &Component::OnTriggerExit);
}

void Physics::Tell(Pair pair, void (Component::*hook)(BoxCollider&)) {
  for (const auto& [own, other] : {pair, Pair(pair.second, pair.first)}) {
    // Checked again for the second side, since a hook of the first may have disabled either
    // collider.
    if (!own->IsActiveAndEnabled() || !other->IsActiveAndEnabled()) return;
    // A copy, because a hook may add or remove components of its object.
    for (const auto& component : std::vector(own->Owner().Components())) {
      if (component) LogFailureOf([&] { (*component.*hook)(*other); });
    }
  }
}

}  // namespace miravo
