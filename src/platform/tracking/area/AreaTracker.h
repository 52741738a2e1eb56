#pragma once

#include <future>
#include <mutex>

#include "platform/tracking/area/AreaLocaliser.h"
#include "platform/tracking/session/ITargetTracker.h"

namespace miravo::tracking {

/// An area target, or any other target of 3D features, as the session tracks it: localised on a
/// worker, then followed frame to frame. As the followed points leave the picture, it localises a
/// frame again on a thread of its own and adds the points found there, a fixed number of frames
/// later so that runs repeat.
///
/// The area's own space, in our axes, is that of its posed photos with y turned round: photos
/// posed in OpenCV's axes (y down) give content placed with y up.
class AreaTracker final : public ITargetTracker {
 public:
  /// Throws `ArgumentError` unless `target` has 3D features.
  explicit AreaTracker(DatasetTarget target);

  std::optional<miravo::TargetPose> Detect(const CameraFrame& frame) const override;
  /// Follows from the points that `Detect` found in `frame`; for a pose it did not find there, the
  /// next `Follow` reports the area lost.
  void Lock(const CameraFrame& frame, const miravo::TargetPose& pose) override;
  miravo::TrackedPose Follow(const CameraFrame& frame) override;
  void Reset() override;

 private:
  AreaLocaliser _localiser;
  /// What `Detect` found last, on the worker, for `Lock` to start from.
  mutable std::mutex _mutex;
  mutable std::optional<std::pair<CameraFrame, AreaSighting>> _found;
  AreaFollower _follower;

  /// Localising a frame while following, to add its points.
  struct Refresh {
    CameraFrame frame;
    std::future<std::optional<AreaSighting>> sighting;
    int framesSince = 0;
  };
  std::optional<Refresh> _refresh;
  int _followedAfterRefresh = 0;
};

/// Loads targets of `kind` for the session: area targets, or model or multi targets, which are
/// followed alike by their 3D features. A target of another kind in the dataset is refused with a
/// `DatasetError` naming the file. Throws `ArgumentError` for a kind without 3D features.
TrackerLoader AreaTrackerLoader(TargetKind kind = TargetKind::Area);

/// The pose in our axes of a camera posed in OpenCV's, seen from the area's own space.
miravo::TargetPose AreaPoseInOurAxes(const CameraPose& pose);

}  // namespace miravo::tracking
