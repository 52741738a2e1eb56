#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/tracking/camera/CameraFrame.h"
#include "platform/tracking/session/TargetPose.h"

namespace miravo {

/// Finds one target of a dataset in camera frames and follows it. The session owns each tracker
/// through a shared pointer, and never runs two of its calls at once:
///
/// - `Detect` is the strong search over a whole picture. It runs on a worker, so it reads only what
///   the tracker loaded and its arguments; the session may call `Lock`, `Follow` and `Reset` on the
///   main thread meanwhile, and so the following state must stay apart from what `Detect` reads.
/// - `Lock`, `Follow` and `Reset` run on the main thread, within the frame, and must be cheap.
///
/// A tracker sees pixels and intrinsics, and nothing else about the camera.
class ITargetTracker {
 public:
  virtual ~ITargetTracker() = default;

  /// The target's pose in the frame, or none when it is not there. May throw: the session logs
  /// the error and treats the frame as one without the target.
  virtual std::optional<TargetPose> Detect(const tracking::CameraFrame& frame) const = 0;

  /// Begins following from a pose that `Detect` found in `frame`, which may be some frames old.
  virtual void Lock(const tracking::CameraFrame& frame, const TargetPose& pose) = 0;

  /// The step from the frame before to this one. A result without a pose means the target is lost,
  /// and the session goes back to detecting.
  virtual TrackedPose Follow(const tracking::CameraFrame& frame) = 0;

  /// Forgets what it follows, as when its observer is switched off.
  virtual void Reset() = 0;
};

/// Loads the tracker of one named target of a dataset file. It runs on a worker, and throws
/// `DatasetError`, naming the file, when the dataset is missing or broken or lacks the target.
using TrackerLoader = std::function<std::shared_ptr<ITargetTracker>(
    const std::filesystem::path& dataset, const std::string& targetName)>;

}  // namespace miravo
