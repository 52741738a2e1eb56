#pragma once

#include "platform/widgets/input/Raycaster.h"

namespace miravo {

/// Lets fingers reach the colliders that the camera on its object sees, so that their objects get
/// pointer events.
class PhysicsRaycaster final : public Raycaster {
 public:
  std::optional<PointerHit> Raycast(Vec2 screenPoint) override;
};

}  // namespace miravo
