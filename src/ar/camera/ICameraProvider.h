#pragma once

#include "platform/core/lifetime/Ref.h"

namespace miravo {

class Camera;

/// The cameras that the AR session renders with, for whoever needs to look through them.
class ICameraProvider {
 public:
  virtual ~ICameraProvider() = default;

  /// The AR camera; empty until the session has it.
  virtual Ref<miravo::Camera> Camera() const = 0;
  /// The camera that renders the capture canvas into photos and videos.
  virtual Ref<miravo::Camera> CaptureCamera() const = 0;
};

}  // namespace miravo
