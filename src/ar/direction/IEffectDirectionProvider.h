#pragma once

#include "content/config/ArConfigModels.h"
#include "platform/core/lifetime/Ref.h"

namespace miravo {

class Transform;

/// Where two scene targets lie as seen from the AR camera: the effect target, at which the
/// selected effect shows, and the signage target, towards which the venue's signs point. A
/// target that was never set, was cleared or whose object is gone counts as unset.
class IEffectDirectionProvider {
 public:
  virtual ~IEffectDirectionProvider() = default;

  /// Null clears the target.
  virtual void SetTrackingTarget(Ref<Transform> target) = 0;
  virtual void SetTrackingSignageTarget(Ref<Transform> target) = 0;

  /// `None` when it cannot tell.
  virtual SignageDirection GetSignageDirection() const = 0;
  virtual SignageDirection GetEffectDirection() const = 0;

  /// Signed horizontal degrees from the camera's forward, -180 to 180; positive to the right.
  virtual float GetSignageAngle() const = 0;
  virtual float GetEffectAngle() const = 0;

  /// Scene units; -1 when it cannot be measured.
  virtual float GetSignageDistance() const = 0;
  virtual float GetEffectDistance() const = 0;

  virtual bool IsTrackingArEffectTarget() const = 0;
  virtual bool IsTrackingSignageOnly() const = 0;
};

}  // namespace miravo
