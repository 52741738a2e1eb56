/*
 * Localises an area target in a single frame, then follows its points from frame to frame.
 * `Detect` leaves its last sighting behind a mutex, `Lock` takes it to start the follower, and
 * `Follow` then runs on each new frame, localising again in the background when too few points are
 * left. A frame that cannot be followed drops that refresh, and so does `Reset`.
 */
#include "platform/tracking/area/AreaTracker.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

namespace miravo::tracking {
namespace {

/// Points below which a refresh starts, as a share of those followed after the last one.
constexpr double kRefreshBelow = 0.6;
/// The frames from the picture of a refresh to adding its points.
constexpr int kRefreshFrames = 2;

}  // namespace

miravo::TargetPose AreaPoseInOurAxes(const CameraPose& pose) {
  // Turning y round on both sides: S R S and S t, with S = diag(1, -1, 1).
  const auto& r = pose.rotation;
  // glm takes the nine values column by column while `r` is read row by row; the signs turn where
  // just one of row and column is y.
  const glm::dmat3 rotation(r[0], -r[3], r[6], -r[1], r[4], -r[7], r[2], -r[5], r[8]);
  return {Vec3(pose.translation.x, -pose.translation.y, pose.translation.z),
          Quat(glm::quat_cast(rotation))};
}

AreaTracker::AreaTracker(DatasetTarget target) : _localiser(std::move(target)) {}

std::optional<miravo::TargetPose> AreaTracker::Detect(const CameraFrame& frame) const {
  auto sighting = _localiser.Locate(frame.image, frame.intrinsics);
  if (!sighting) return std::nullopt;
  auto pose = AreaPoseInOurAxes(sighting->pose);
  std::lock_guard lock(_mutex);
  _found.emplace(frame, std::move(*sighting));
  return pose;
}

void AreaTracker::Lock(const CameraFrame& frame, const miravo::TargetPose& pose) {
  std::optional<std::pair<CameraFrame, AreaSighting>> found;
  {
    std::lock_guard lock(_mutex);
    found.swap(_found);
  }
  Reset();
  // The stored sighting goes through the same conversion as in `Detect`, so a pose handed back
  // unaltered compares equal.
  if (found && found->first.timestamp == frame.timestamp &&
      AreaPoseInOurAxes(found->second.pose) == pose) {
    _follower.Start(found->first.image, found->second);
    _followedAfterRefresh = _follower.Points();
  }
}

void AreaTracker::Reset() {
  _follower = {};
  // Destroying a future from `std::async` waits for its thread, so no localisation outlives this
  // call.
  _refresh.reset();
}

miravo::TrackedPose AreaTracker::Follow(const CameraFrame& frame) {
  const auto sighting = _follower.Follow(frame.image, frame.intrinsics);
  if (!sighting) {
    _refresh.reset();
    return {};
  }
  // A refresh begun at frame 10 is collected at frame 12, where `get` waits if the thread is still
  // busy.
  if (_refresh && ++_refresh->framesSince >= kRefreshFrames) {
    if (const auto found = _refresh->sighting.get()) _follower.Add(_refresh->frame.image, *found);
    _refresh.reset();
    // Set even when nothing was found: after a fall from 100 points to 59, the next refresh waits
    // for fewer than 35.4.
    _followedAfterRefresh = _follower.Points();
  } else if (!_refresh && _follower.Points() < kRefreshBelow * _followedAfterRefresh) {
    // Stored before the thread starts, because the thread reads the frame by reference from inside
    // `_refresh`.
    _refresh.emplace(Refresh{frame, {}, 0});
    _refresh->sighting = std::async(std::launch::async, [this, &picture = _refresh->frame] {
      return _localiser.Locate(picture.image, picture.intrinsics);
    });
  }
  return {PoseStatus::Tracked, AreaPoseInOurAxes(sighting->pose)};
}

TrackerLoader AreaTrackerLoader(TargetKind kind) {
  if (!HasSpatialFeatures(kind)) {
    throw ArgumentError(
        fmt::format("The area tracker follows no targets of kind {}", static_cast<int>(kind)));
  }
  return [kind](const std::filesystem::path& file,
                const std::string& name) -> std::shared_ptr<ITargetTracker> {
    auto dataset = ReadDataset(file);
    const auto* target = dataset.Find(name);
    if (target == nullptr || target->kind != kind) {
      throw DatasetError(fmt::format("{}: the dataset has no {} target named {}", file.string(),
                                     TargetKindName(kind), name));
    }
    return std::make_shared<AreaTracker>(*target);
  };
}

}  // namespace miravo::tracking
