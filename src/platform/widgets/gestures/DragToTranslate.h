#pragma once

#include "platform/render/drawing/Camera.h"

namespace miravo {

/// Moves its object with a finger, at the same distance ahead of the camera. With a
/// `FingerSelectable` on or above the object it follows the finger that selected it, and otherwise
/// the mean of all that did not start on a widget.
class DragToTranslate final : public Component {
 public:
  /// Empty for the main camera.
  Ref<Camera> camera;

  void Fields(FieldList& fields) override;

 protected:
  void OnUpdate() override;
};

}  // namespace miravo
