#pragma once

#include "platform/scene/Component.h"

namespace miravo {

/// Has the canvas on its object drawn by the camera rig's UI camera, at the canvas's own plane
/// distance and sorting order, so that a scene's canvas sorts among the project's UI layers and the
/// AR composition. Without a rig, or a rig without a UI camera, the canvas stays as it is written.
///
///     "Canvas": { "sortingOrder": -100, "planeDistance": 900 },
///     "UICameraCanvas": {}
class UICameraCanvas : public Component {
 protected:
  void OnEnable() override;
};

}  // namespace miravo
