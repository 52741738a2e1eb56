#pragma once

#include "lensview/signals/CameraOperationType.h"
#include "platform/inject/Service.h"

namespace miravo {

/// The photo or video mode of the image edition's lens view, which its toggles set and its lenses
/// shoot by. It outlives a visit to the lens view. A single instance of the storybook scene.
class CameraStateHandler : public Service<> {
 public:
  CameraOperationType SelectedCameraOperationType = CameraOperationType::TAKE_PHOTO;

  void SetCameraOperationType(CameraOperationType type) { SelectedCameraOperationType = type; }
};

}  // namespace miravo
