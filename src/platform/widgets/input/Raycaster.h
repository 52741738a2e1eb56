#pragma once

#include <optional>

#include "platform/widgets/input/PointerHandlers.h"

namespace miravo {

struct PointerHit {
  /// Of two hits, the one with the greater order was drawn later.
  struct Order {
    bool isOverlay = false;
    float cameraDepth = 0;
    int sortingOrder = 0;
    /// Minus the distance from the camera.
    float nearness = 0;
    /// Among equals.
    int64_t sequence = 0;

    auto operator<=>(const Order&) const = default;
  };

  Ref<SceneObject> object;
  Ref<Camera> camera;
  Order order;
};

/// Lets fingers reach some part of the scene.
class Raycaster : public Component {
 public:
  /// Its topmost object at a point of the screen.
  virtual std::optional<PointerHit> Raycast(Vec2 screenPoint) = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace miravo
