#pragma once

#include "ar/session/IObjectTarget.h"
#include "platform/core/tasks/Event.h"
#include "platform/tracking/session/TargetPose.h"

namespace miravo {

class TargetObserver;

/// One loaded target around the observer that the tracking session made for it. It does not own
/// the observer, but disposing of it destroys the observer's object.
class ArEngineTargetObject : public Object, public IObjectTarget {
 public:
  explicit ArEngineTargetObject(Ref<TargetObserver> observer);

  /// 0 without a pose, 0.25 limited, 1 tracked, 0.75 extended tracked.
  static float QualityOf(PoseStatus status);

  const std::string& Label() const override;
  /// Empty once the observer is destroyed.
  Ref<SceneObject> gameObject() const override;
  Transform& transform() const override;
  /// The last quality reported while someone listens; else that of the observer's status now.
  float TrackedQuality() const override;
  /// The first handler starts listening to the observer, and removing the last stops it.
  void AddTrackedQualityChanged(Callback<void(float)> handler) override;
  void RemoveTrackedQualityChanged(const Object* owner) override;

  /// A target is never made of others here: it is its only part.
  void AddObjectTargetAdded(const Callback<void(Ref<IObjectTarget>)>&) {}
  void AddObjectTargetRemoved(const Callback<void(Ref<IObjectTarget>)>&) {}
  int Count() const { return 1; }
  /// Itself for 0, and none for any other index.
  Ref<IObjectTarget> operator[](int index);

  const Ref<TargetObserver>& Observer() const { return _observer; }
  /// Destroys the observer's object.
  void Dispose();

 private:
  void OnStatusChanged(PoseStatus status, PoseStatus before);

  Ref<TargetObserver> _observer;
  float _trackedQuality = 0;
  Event<float> _qualityChangeCallbacks;
};

}  // namespace miravo
