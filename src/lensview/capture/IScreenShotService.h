#pragma once

#include "platform/core/lifetime/Ref.h"
#include "platform/core/tasks/Event.h"

namespace miravo {

class Texture;

/// Takes photos of the AR view, as the capture camera draws it: with the watermark and without
/// the screen's buttons.
class IScreenShotService {
 public:
  virtual ~IScreenShotService() = default;

  /// The last photo, which the service owns; empty until the first one. Readers keep it alive for
  /// as long as they show it.
  virtual Ref<Texture> ScreenShot() const = 0;
  /// Starts one capture and returns at once; `OnScreenshotTaken` follows once `ScreenShot` holds
  /// it.
  virtual void StartTakeScreenShot() = 0;

  /// Raised once per finished capture, after the torch has gone out again.
  Event<> OnScreenshotTaken;
};

}  // namespace miravo
