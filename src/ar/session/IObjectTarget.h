#pragma once

#include <string>

#include "platform/core/lifetime/Ref.h"
#include "platform/core/tasks/Callback.h"

namespace miravo {

class SceneObject;
class Transform;

/// Says what to load; each session backend has its own kind.
class IObjectTargetDefinition {
 public:
  virtual ~IObjectTargetDefinition() = default;
};

/// A loaded tracking target: the scene object that sits on it while it is found.
class IObjectTarget {
 public:
  virtual ~IObjectTarget() = default;

  /// The target's name, as the tracker reports it.
  virtual const std::string& Label() const = 0;
  virtual Ref<SceneObject> gameObject() const = 0;
  virtual Transform& transform() const = 0;
  /// From 0, not seen, to 1, tracked firmly.
  virtual float TrackedQuality() const = 0;
  /// With the new quality, as the tracker's status changes.
  virtual void AddTrackedQualityChanged(Callback<void(float)> handler) = 0;
  virtual void RemoveTrackedQualityChanged(const Object* owner) = 0;
};

}  // namespace miravo
