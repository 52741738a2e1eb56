/*
 * Carries an area sighting from one picture to the next: optical flow moves the known points, and
 * `FitAreaPose` fits the pose to them again, starting from the last one. `Start` builds the state,
 * `Follow` advances it or drops it on a loss, and `Add` merges in points found in an earlier
 * picture. The state describes one picture at a time, so its grey copy, pyramid, points, pixels
 * and pose have to change together.
 */
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <algorithm>

#include "platform/tracking/area/AreaLocaliser.h"
#include "platform/tracking/area/AreaPose.h"

namespace miravo::tracking {
namespace {

/// Followed points are checked by following them back; farther than this, in pixels, they slid.
constexpr float kRoundTripTolerance = 1.0F;
/// In pixels of a picture 1000 pixels across.
constexpr double kTolerance = 3.0;
// The floor that counts below 30 followed points, where half of them would be fewer than this.
constexpr int kMinimumPoints = 15;
/// The share of the followed points that must agree with the pose: fewer means the picture has
/// changed under them, rather than that they left it.
constexpr double kMinimumShare = 0.5;

// The clone matters: the header only borrows the pixels of `grey`, which is gone once the function
// returns.
cv::Mat Grey(const CameraImage& image) {
  const auto grey = image.Format() == ImagePixelFormat::Grayscale
                        ? image
                        : image.ConvertedTo(ImagePixelFormat::Grayscale);
  return cv::Mat(grey.Height(), grey.Width(), CV_8UC1, const_cast<uint8_t*>(grey.Row(0)),
                 static_cast<size_t>(grey.Stride()))
      .clone();
}

// Shared by the pyramids and the flow calls, since a pyramid is padded for its window and cannot
// serve a larger one.
const cv::Size kWindow(21, 21);
// Counted from zero: 3 means four pictures, the smallest an eighth as wide.
constexpr int kLevels = 3;

std::vector<cv::Mat> PyramidOf(const cv::Mat& picture) {
  std::vector<cv::Mat> pyramid;
  cv::buildOpticalFlowPyramid(picture, pyramid, kWindow, kLevels);
  return pyramid;
}

/// Moves `pixels` from `from` to `to` by optical flow, and tells which of them arrived: found
/// both ways, and back where they started. The pictures are grey, or pyramids of `PyramidOf`.
template <class Picture>
std::vector<bool> FollowPoints(const Picture& from, const Picture& to,
                               std::vector<cv::Point2f>& pixels) {
  if (pixels.empty()) return {};
  std::vector<cv::Point2f> ahead;
  std::vector<uint8_t> foundAhead;
  std::vector<uint8_t> foundBack;
  std::vector<float> errors;
  const cv::Size window = kWindow;
  cv::calcOpticalFlowPyrLK(from, to, pixels, ahead, foundAhead, errors, window, kLevels);
  // The way back starts its search at the original positions. A point that began at x = 100 and
  // returns to 100.4 is kept; one that returns to 102 slid and is dropped.
  auto back = pixels;
  cv::calcOpticalFlowPyrLK(
      to, from, ahead, back, foundBack, errors, window, kLevels,
      cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 30, 0.01),
      cv::OPTFLOW_USE_INITIAL_FLOW);
  std::vector<bool> kept(pixels.size());
  for (size_t at = 0; at < pixels.size(); ++at) {
    kept[at] = foundAhead[at] != 0 && foundBack[at] != 0 &&
               cv::norm(back[at] - pixels[at]) <= kRoundTripTolerance;
  }
  // Lost points are overwritten too, so that the list stays parallel to `kept`; callers must
  // filter by it.
  pixels = std::move(ahead);
  return kept;
}

}  // namespace

// Exists only while following, so a null `_state` means lost or not started. `points[i]` is shown
// at `pixels[i]` in `previous`, and `pose` belongs to that same picture.
struct AreaFollower::State {
  cv::Mat previous;
  /// The previous picture's pyramid, which following into the next picture reuses.
  std::vector<cv::Mat> pyramid;
  std::vector<glm::vec3> points;
  std::vector<cv::Point2f> pixels;
  CameraPose pose;
};

// Defaulted here because destroying the `unique_ptr` needs the complete `State`.
AreaFollower::AreaFollower() = default;
AreaFollower::~AreaFollower() = default;
AreaFollower::AreaFollower(AreaFollower&&) noexcept = default;
AreaFollower& AreaFollower::operator=(AreaFollower&&) noexcept = default;

bool AreaFollower::IsFollowing() const { return _state != nullptr; }

int AreaFollower::Points() const {
  return _state == nullptr ? 0 : static_cast<int>(_state->points.size());
}

void AreaFollower::Add(const CameraImage& seenIn, const AreaSighting& sighting) {
  if (_state == nullptr || sighting.points.empty()) return;
  auto& state = *_state;
  const auto earlier = Grey(seenIn);
  // Flow needs both pictures at one size, so a sighting from another size is ignored.
  if (earlier.size() != state.previous.size()) return;
  // Exact comparison works because sightings carry the map's points through unchanged.
  const auto followed = [&](const glm::vec3& point) {
    return std::ranges::find(state.points, point) != state.points.end();
  };
  std::vector<glm::vec3> points;
  std::vector<cv::Point2f> pixels;
  for (size_t at = 0; at < sighting.points.size(); ++at) {
    if (followed(sighting.points[at])) continue;
    points.push_back(sighting.points[at]);
    pixels.emplace_back(sighting.pixels[at].x, sighting.pixels[at].y);
  }
  // Flows straight from the earlier picture into the latest, skipping those between. The pose is
  // left alone; the next `Follow` tests the new points against it.
  const auto kept = FollowPoints(earlier, state.previous, pixels);
  for (size_t at = 0; at < kept.size(); ++at) {
    if (!kept[at]) continue;
    state.points.push_back(points[at]);
    state.pixels.push_back(pixels[at]);
  }
}

void AreaFollower::Start(const CameraImage& image, const AreaSighting& sighting) {
  auto state = std::make_unique<State>();
  state->previous = Grey(image);
  state->pyramid = PyramidOf(state->previous);
  state->points = sighting.points;
  for (const auto& pixel : sighting.pixels) state->pixels.emplace_back(pixel.x, pixel.y);
  state->pose = sighting.pose;
  _state = std::move(state);
}

std::optional<AreaSighting> AreaFollower::Follow(const CameraImage& image,
                                                 const Intrinsics& intrinsics) {
  // An unusable picture or camera leaves the state as it is, so following can resume with the next
  // one; a changed size, below, ends it.
  if (_state == nullptr || image.IsEmpty() || !intrinsics.IsValid()) return std::nullopt;
  auto& state = *_state;
  auto current = Grey(image);
  if (current.size() != state.previous.size()) {
    _state.reset();
    return std::nullopt;
  }
  const auto camera = intrinsics.width == image.Width() && intrinsics.height == image.Height()
                          ? intrinsics
                          : intrinsics.ScaledTo(image.Width(), image.Height());

  auto pyramid = PyramidOf(current);
  auto moved = state.pixels;
  const auto kept = FollowPoints(state.pyramid, pyramid, moved);
  std::vector<glm::vec3> points;
  std::vector<glm::vec2> pixels;
  for (size_t at = 0; at < moved.size(); ++at) {
    if (!kept[at]) continue;
    points.push_back(state.points[at]);
    pixels.emplace_back(moved[at].x, moved[at].y);
  }

  const double scale = std::max(image.Width(), image.Height()) / 1000.0;
  // Of 40 followed points 20 must agree; of 25, the floor of 15 applies rather than 12.
  const int minimum = std::max(
      kMinimumPoints, static_cast<int>(kMinimumShare * static_cast<double>(points.size())));
  // The tolerance grows with the picture: at 1920 pixels across it is 3 × 1.92 = 5.76. A spread of
  // 0 switches that test off, so points gathered in one corner can still carry the pose.
  auto sighting = FitAreaPose(points, pixels, camera,
                              {.guess = state.pose,
                               .iterations = 100,
                               .ransacTolerance = kTolerance * scale,
                               .fitTolerance = kTolerance * scale,
                               .minimumInliers = minimum,
                               .minimumSpread = 0});
  if (!sighting) {
    _state.reset();
    return std::nullopt;
  }
  state.previous = std::move(current);
  state.pyramid = std::move(pyramid);
  // Only points that agreed with the pose go on; the others return only through `Add`.
  state.points = sighting->points;
  state.pixels.clear();
  for (const auto& pixel : sighting->pixels) state.pixels.emplace_back(pixel.x, pixel.y);
  state.pose = sighting->pose;
  return sighting;
}

}  // namespace miravo::tracking
