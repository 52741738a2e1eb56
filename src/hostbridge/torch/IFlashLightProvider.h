#pragma once

#include <string>

namespace miravo {

/// The phone's torch, as photo and video capture switch it.
class IFlashLightProvider {
 public:
  virtual ~IFlashLightProvider() = default;

  /// Chooses the camera whose torch is driven.
  virtual void SetOperatingCamera(std::string cameraName) = 0;
  virtual void SetFlashLight(bool enable) = 0;
  /// Switches the torch on at a fraction of its greatest strength; 1 is full strength.
  virtual void SetFlashLightLevel(float level) = 0;
};

}  // namespace miravo
