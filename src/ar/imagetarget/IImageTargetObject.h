#pragma once

#include "platform/scene/SceneObject.h"

namespace miravo {

/// A piece of tracked content that the image edition starts and stops with its lens.
class ITrackableTargetObject {
 public:
  virtual ~ITrackableTargetObject() = default;

  /// The content's own object, which is active while its image is observed.
  virtual Ref<SceneObject> gameObj() const = 0;
  /// Lets go of every subscription, and destroys the own object.
  virtual void DestroyObj() = 0;
  virtual void StopArTracking() = 0;
  virtual void StartArTracking() = 0;
};

/// The content of one image target, which checks every frame while tracked whether the visitor
/// frames it well.
class IImageTargetObject : public ITrackableTargetObject {
 public:
  /// `minDistance` in scene units, `maxAngle` in degrees between the viewing direction and the
  /// image's inward normal. Leaves the own object inactive.
  virtual void Init(float minDistance, float maxAngle) = 0;
};

}  // namespace miravo
