#pragma once

namespace miravo {

/// Brightens or darkens the camera's picture behind the AR scene.
class IExposureController {
 public:
  virtual ~IExposureController() = default;

  /// Puts the exposure material on the video background; after each start of tracking.
  virtual void ServiceStart() = 0;
  virtual float Exposure() const = 0;
  /// Not clamped: the lens views choose the range.
  virtual void SetExposure(float exposure) = 0;
};

}  // namespace miravo
