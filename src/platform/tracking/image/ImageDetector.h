#pragma once

#include <memory>
#include <optional>

#include "platform/tracking/image/PlanarPose.h"

namespace miravo::tracking {

/// Keeps the vision work on the threads that ask for it, rather than on a pool of the library's
/// own: the platform runs detection on its workers, one thread each, and a second pool would
/// compete with them and with the frame loop. Affects the whole process; call it at start-up.
void KeepVisionOnCallingThreads();

/// Where a detector or follower saw an image target.
struct ImageSighting {
  /// From the target picture's pixels (`DatasetTarget::pictureWidth` × `pictureHeight`) to the
  /// camera picture's.
  Homography homography{};
  /// Target pixels that agreed with it.
  int inliers = 0;
};

/// Finds one image target in a camera picture, with no prior: features matched against each view
/// of the target, a homography by RANSAC, then refined by aligning the warped target picture with
/// the camera's. It refuses rather than guesses: a sighting needs enough agreeing features and a
/// close photometric alignment.
///
/// It keeps no state between calls, so one detector may serve one thread at a time; it is meant
/// for a worker. Costly to build (the target's features are indexed), cheap to call again.
class ImageDetector {
 public:
  /// Throws `ArgumentError` unless `target` is an image target with features and a picture.
  explicit ImageDetector(DatasetTarget target);
  ~ImageDetector();
  ImageDetector(ImageDetector&&) noexcept;
  ImageDetector& operator=(ImageDetector&&) noexcept;

  /// Any format; colour is turned to grey.
  std::optional<ImageSighting> Detect(const CameraImage& image) const;

  const DatasetTarget& Target() const;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

/// Follows a target from frame to frame once it has been found: points of the target picture are
/// followed by optical flow, a homography is fitted to them, and every frame it is corrected
/// against the target picture itself, so that the error does not add up.
class ImageFollower {
 public:
  explicit ImageFollower(const DatasetTarget& target);
  ~ImageFollower();
  ImageFollower(ImageFollower&&) noexcept;
  ImageFollower& operator=(ImageFollower&&) noexcept;

  /// Starts following from a sighting in `image`.
  void Start(const CameraImage& image, const ImageSighting& sighting);
  /// The sighting in the next picture, or none when the target is lost (too few points followed,
  /// a picture that no longer matches the target). After a loss, `Start` again.
  std::optional<ImageSighting> Follow(const CameraImage& image);
  bool IsFollowing() const;
  /// Forgets what it followed.
  void Stop();

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace miravo::tracking
