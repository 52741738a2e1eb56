/*
 * Joins the detector and the follower, which speak in homographies, to the session, which speaks
 * in poses. Detection and following turn a homography into a pose by the same path, and locking
 * goes the opposite way to start the follower from a pose. Each conversion uses the intrinsics of
 * the frame at hand, so the camera picture may change size between frames.
 */
#include "platform/tracking/image/ImageTargetTracker.h"

#include "platform/core/base/Format.h"

namespace miravo {
namespace {

/// The frame's intrinsics, for its picture's own size.
tracking::Intrinsics IntrinsicsOf(const tracking::CameraFrame& frame) {
  const tracking::Intrinsics& given = frame.intrinsics;
  const int width = frame.image.Width();
  const int height = frame.image.Height();
  // A width of 0 means the intrinsics name no picture size, so they are taken to fit this picture
  // as they are. Scaling from a width of 0 would have no meaning.
  if (given.width == 0 || (given.width == width && given.height == height)) {
    return {given.fx, given.fy, given.cx, given.cy, width, height};
  }
  return given.ScaledTo(width, height);
}

glm::dvec2 SizeOf(const tracking::DatasetTarget& target) { return {target.size.x, target.size.y}; }

// None when the homography gives no plane in front of the camera. The result is in the session's
// axes, with its origin at the picture's centre.
std::optional<TargetPose> PoseOf(const tracking::DatasetTarget& target,
                                 const tracking::Homography& homography,
                                 const tracking::CameraFrame& frame) {
  const auto pose = tracking::PoseFromHomography(
      homography, IntrinsicsOf(frame), target.pictureWidth, target.pictureHeight, SizeOf(target));
  if (!pose) return std::nullopt;
  const tracking::TargetPose ours = tracking::ToOurAxes(*pose, SizeOf(target));
  return TargetPose{Vec3(ours.position), Quat(ours.rotation)};
}

}  // namespace

// The follower is built from the detector's target, since `target` has been moved from by then.
// This relies on `_detector` being declared before `_follower`.
ImageTargetTracker::ImageTargetTracker(tracking::DatasetTarget target)
    : _detector(std::move(target)), _follower(_detector.Target()) {}

std::optional<TargetPose> ImageTargetTracker::Detect(const tracking::CameraFrame& frame) const {
  const auto sighting = _detector.Detect(frame.image);
  if (!sighting) return std::nullopt;
  return PoseOf(_detector.Target(), sighting->homography, frame);
}

// Rebuilds the homography from the pose, because the session hands back only what `Detect`
// returned. `frame` must be the one the pose was found in, or the follower would start on the
// wrong pixels. The inlier count is 0 as no pixels were compared here.
void ImageTargetTracker::Lock(const tracking::CameraFrame& frame, const TargetPose& pose) {
  const tracking::DatasetTarget& target = _detector.Target();
  const tracking::CameraPose seen =
      tracking::FromOurAxes({glm::dvec3(pose.position), glm::dquat(pose.rotation)}, SizeOf(target));
  _follower.Start(frame.image,
                  {tracking::HomographyFromPose(seen, IntrinsicsOf(frame), target.pictureWidth,
                                                target.pictureHeight, SizeOf(target)),
                   0});
}

TrackedPose ImageTargetTracker::Follow(const tracking::CameraFrame& frame) {
  const auto sighting = _follower.Follow(frame.image);
  if (!sighting) return {};
  const auto pose = PoseOf(_detector.Target(), sighting->homography, frame);
  // A homography that yields no pose is reported just like a lost target.
  if (!pose) return {};
  return {PoseStatus::Tracked, *pose};
}

void ImageTargetTracker::Reset() { _follower.Stop(); }

TrackerLoader ImageTrackerLoader() {
  return [](const std::filesystem::path& dataset, const std::string& targetName) {
    const tracking::Dataset read = tracking::ReadDataset(dataset);
    const tracking::DatasetTarget* target = read.Find(targetName);
    // An unknown name and a target of another kind end in the same error.
    if (target == nullptr || target->kind != tracking::TargetKind::Image) {
      throw tracking::DatasetError(
          Format("{0}: the dataset has no image target '{1}'.", dataset.string(), targetName));
    }
    // `target` points into `read`, which dies with this call, so the tracker is given its own
    // copy.
    return std::make_shared<ImageTargetTracker>(*target);
  };
}

}  // namespace miravo
