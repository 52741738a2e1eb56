#pragma once

#include "platform/tracking/image/ImageDetector.h"
#include "platform/tracking/session/ITargetTracker.h"

namespace miravo {

/// Tracks a printed picture for the session: the detector searches whole pictures on a worker,
/// and the follower carries the target from frame to frame in the frame loop. The two keep
/// nothing in common but the target, which neither changes.
class ImageTargetTracker final : public ITargetTracker {
 public:
  /// Throws `ArgumentError` unless `target` is an image target with features and a picture.
  explicit ImageTargetTracker(tracking::DatasetTarget target);

  std::optional<TargetPose> Detect(const tracking::CameraFrame& frame) const override;
  void Lock(const tracking::CameraFrame& frame, const TargetPose& pose) override;
  TrackedPose Follow(const tracking::CameraFrame& frame) override;
  void Reset() override;

 private:
  tracking::ImageDetector _detector;
  tracking::ImageFollower _follower;
};

/// Loads image targets of dataset files. Throws `DatasetError`, naming the file, for a broken
/// dataset or one without an image target of that name.
TrackerLoader ImageTrackerLoader();

}  // namespace miravo
