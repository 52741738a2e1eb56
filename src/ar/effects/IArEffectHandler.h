#pragma once

#include "platform/core/lifetime/Ref.h"

namespace miravo {

class SceneObject;

/// Tells the effect direction provider which point of the live area the visitor must face for the
/// selected filter (and, in the venue, where its signage stands). Main thread only.
class IArEffectHandler {
 public:
  virtual ~IArEffectHandler() = default;

  virtual void SetTargetTrackingViewTransform() = 0;
  virtual void SetAreaTarget(Ref<SceneObject> targetGo) = 0;
};

}  // namespace miravo
