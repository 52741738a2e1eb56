#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <vector>

#include "platform/tracking/camera/CameraFrame.h"
#include "platform/tracking/dataset/Dataset.h"
#include "platform/tracking/image/PlanarPose.h"

namespace miravo::tracking {

/// Where the camera stood in an area: `pose` takes a point of the area's frame (that of its
/// posed photos) to the camera's, in OpenCV's axes.
struct AreaSighting {
  CameraPose pose;
  /// The map points that agreed with the pose, and where the picture shows them: what following
  /// starts from.
  std::vector<glm::vec3> points;
  std::vector<glm::vec2> pixels;
};

/// Localises one camera picture in an area with no prior: its keypoints are matched against the
/// map's, and a pose is fitted to the 2D-3D matches by RANSAC, then refined. It refuses rather
/// than guesses: a pose needs many agreeing points, spread over the picture, that fit it closely.
///
/// It keeps no state between calls, so one localiser may serve one thread at a time; it is meant
/// for a worker. Costly to build (the map's descriptors are indexed), cheap to call again.
class AreaLocaliser {
 public:
  /// Throws `ArgumentError` unless `target` has 3D features: an area, a model or a multi target.
  explicit AreaLocaliser(DatasetTarget target);
  ~AreaLocaliser();
  AreaLocaliser(AreaLocaliser&&) noexcept;
  AreaLocaliser& operator=(AreaLocaliser&&) noexcept;

  /// Any pixel format; colour is turned to grey. The intrinsics may be those of another size of
  /// the same camera.
  std::optional<AreaSighting> Locate(const CameraImage& image, const Intrinsics& intrinsics) const;

  const DatasetTarget& Target() const;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

/// Follows the camera from frame to frame once it has been localised: the agreeing points are
/// followed by optical flow and the pose is fitted to them again each frame. Each point keeps its
/// place in the map, so the error does not add up; as points leave the picture the follower
/// loses the area, and localising starts again.
class AreaFollower {
 public:
  AreaFollower();
  ~AreaFollower();
  AreaFollower(AreaFollower&&) noexcept;
  AreaFollower& operator=(AreaFollower&&) noexcept;

  /// Starts following from a sighting in `image`.
  void Start(const CameraImage& image, const AreaSighting& sighting);
  /// The sighting in the next picture, or none when too few points are left to trust a pose.
  /// After a loss, `Start` again.
  std::optional<AreaSighting> Follow(const CameraImage& image, const Intrinsics& intrinsics);
  bool IsFollowing() const;
  /// The points followed now.
  int Points() const;
  /// Adds the points of a sighting in an earlier picture, followed from there into the latest
  /// one, leaving out those followed already. Does nothing when not following.
  void Add(const CameraImage& seenIn, const AreaSighting& sighting);

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace miravo::tracking
