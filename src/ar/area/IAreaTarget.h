#pragma once

#include <string>
#include <vector>

#include "ar/area/AreaTargetRecords.h"
#include "platform/core/base/Math.h"
#include "platform/core/tasks/Task.h"

namespace miravo {

class SceneObject;
class Transform;

/// The component on the observed target of one mapped area: it makes the magics' effects at their
/// anchors, shows and hides them as the AR status changes, switches the effect chosen in the
/// effect toggles, and tells the tracking service when its target is found and lost.
///
/// The factory adds it, inactive, to the target's object and calls `Init`; the tracking service
/// owns it from then on, activates it with `StartArTracking` and ends it with `DestroyObj`. Main
/// thread only.
class IAreaTarget {
 public:
  virtual ~IAreaTarget() = default;

  virtual const Ref<AreaTargetModel>& AreaTargetModel() const = 0;
  virtual Ref<SceneObject> gameObj() const = 0;
  /// Unsubscribes and destroys the target's object, with its effects.
  virtual void DestroyObj() = 0;
  /// Keeps the model and the valid supported filters, subscribes, deactivates its object and
  /// starts making the effects without waiting.
  virtual void Init(Ref<miravo::AreaTargetModel> model, AreaFilters filters) = 0;
  /// Hides the effects, and the tracker stops observing the target.
  virtual void StopArTracking() = 0;
  /// The tracker observes the target.
  virtual void StartArTracking() = 0;
  /// The index of the filter's enabled effect; 0 for a filter without effects yet.
  virtual int GetEnabledEffectIndex(const std::string& arFilterId) const = 0;
  /// Makes effect `index` of the selected filter the enabled one and shows it. An index outside
  /// the filter's effects is logged and changes nothing.
  virtual void ChangeSelectedEffect(int index) = 0;
  virtual void ToggleOffEffect() = 0;
  virtual void ToggleOnEffect() = 0;
  virtual void OnTargetFound() = 0;
  virtual void OnTargetLost() = 0;
  /// Makes every filter's effects, one after another; done once they all exist.
  virtual Task<> InstantiateEffects() = 0;
};

/// Where a debug polygon's piece sat when it was prepared, for a reset.
struct DebugSubPolygonModel {
  Vec3 LocalPosition;
  Vec3 LocalEulerAngles;
};

/// The venue's area target, as the storybook debug tab edits its polygon.
class IDebuggableAreaTarget {
 public:
  virtual ~IDebuggableAreaTarget() = default;

  virtual bool IsDebugPolygonOn() const = 0;
  /// The polygon's pieces that may be moved, once it is prepared.
  virtual const std::vector<Ref<Transform>>& SettingAvailableList() const = 0;
  virtual const std::vector<DebugSubPolygonModel>& DebugSubPolygonModels() const = 0;
  /// Makes the polygon once, without waiting.
  virtual Task<> PrepareDebugPolygon() = 0;
  virtual void ToggleDebugPolygon() = 0;
};

}  // namespace miravo
