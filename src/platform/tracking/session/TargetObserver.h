#pragma once

#include <memory>
#include <string>

#include "platform/core/tasks/Event.h"
#include "platform/scene/Component.h"
#include "platform/tracking/session/ITargetTracker.h"

namespace miravo {

/// Watches for one target of a dataset while its object is active, and places its object on the
/// target: whatever lies below it stays on what the camera sees. `TrackingSession::CreateObserver`
/// makes one at run time; one in a template names its dataset and target in its fields, and loads
/// them as it wakes.
///
/// Switched off, it forgets its target without an event; switched on again, or after the device
/// pose is reset, it finds it anew, with `OnTargetFound`.
class TargetObserver : public Component {
 public:
  /// A path of the phone's file system; a relative one lies in the session's `datasetFolder`.
  std::string dataset;
  std::string targetName;
  TargetKind kind = TargetKind::Image;

  /// The target's name; the dataset's, once it is loaded.
  const std::string& Label() const { return targetName; }
  bool IsLoaded() const { return _tracker != nullptr; }
  /// Done once the dataset named in the fields is loaded, or at once when there is nothing to
  /// load; fails with the dataset's `DatasetError`, which is also logged when it happens.
  const Task<>& Loading() const { return _loading; }

  PoseStatus Status() const { return _status; }
  /// From the target's space to the camera's, while there is a pose.
  const TargetPose& Pose() const { return _pose; }
  /// Tracked or extended tracked.
  bool IsFound() const;

  /// The new status, then the one before. Raised on every change.
  Event<PoseStatus, PoseStatus> OnStatusChanged;
  /// When the status becomes tracked or extended tracked from neither.
  Event<> OnTargetFound;
  /// When it leaves those two.
  Event<> OnTargetLost;

  void Fields(FieldList& fields) override;

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class TrackingSession;

  Task<> LoadFromFields();
  void UseTracker(std::shared_ptr<ITargetTracker> tracker);
  /// Raises the events when the status changes, and places the object while found.
  void Report(const TrackedPose& tracked);
  /// Back to no pose, with no event.
  void ForgetPose();

  std::shared_ptr<ITargetTracker> _tracker;
  Task<> _loading;
  PoseStatus _status = PoseStatus::NoPose;
  TargetPose _pose;
  bool _isObserved = false;
  /// Counts the times it forgot its pose, so that the session drops a report on a pose before.
  uint64_t _forgotten = 0;
};

}  // namespace miravo
