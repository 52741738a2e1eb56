#pragma once

#include "platform/render/drawing/Camera.h"
#include "platform/widgets/input/Raycaster.h"

namespace miravo {

/// Lets fingers reach the widgets on and below its object, which is on a canvas.
class GraphicRaycaster final : public Raycaster {
 public:
  /// Empty for an overlay.
  Ref<Camera> EventCamera() const;

  std::optional<PointerHit> Raycast(Vec2 screenPoint) override;
};

}  // namespace miravo
